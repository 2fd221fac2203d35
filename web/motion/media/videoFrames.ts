/**
 * A clip decoded ahead of time into one still per composition frame. A renderer given one draws the
 * still of each frame instead of seeking a video element, which is both exact and much cheaper.
 */
export interface VideoFrames {
  /** URL of a still, with `{frame}` standing for the media frame (0 = the clip's first picture). */
  urlPattern: string
  /** Number of stills; a media frame past the last one shows the last, as a video past its end does. */
  count: number
}

/** URL of the still that shows media frame `mediaFrame`. */
export function videoFrameUrl(frames: VideoFrames, mediaFrame: number): string {
  const last = Math.max(0, Math.floor(frames.count) - 1)
  const n = Math.min(last, Math.max(0, Math.floor(mediaFrame)))
  return frames.urlPattern.replaceAll('{frame}', String(n))
}
