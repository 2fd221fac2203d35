/** Timing of media elements against the composition's frames, apart from React. */

/** Media frame shown at local frame `frame`, or null once `endAt` is reached. */
export function mediaFrameAt(frame: number, startFrom = 0, endAt = Infinity): number | null {
  const mediaFrame = startFrom + frame
  return mediaFrame < endAt ? mediaFrame : null
}

/**
 * Element time that shows media frame `mediaFrame`: a millisecond past the frame's start, so that
 * rounding in the container's time base never lands on the frame before.
 */
export function mediaTimeOf(mediaFrame: number, fps: number): number {
  return Math.max(0, mediaFrame / fps + 0.001)
}

/** How far a playing element may wander from the picture before it is put back in place. */
export function maxDriftSeconds(fps: number): number {
  return Math.max(0.1, 2 / fps)
}

/** Frame of a Lottie animation with `totalFrames` frames shown at composition frame `frame`. */
export function lottieFrameAt(
  frame: number,
  playbackRate: number,
  totalFrames: number,
  loop: boolean,
  direction: 'forward' | 'backward',
): number {
  if (!(totalFrames > 0)) return 0
  const raw = Math.max(0, frame * playbackRate)
  const f = loop ? raw % totalFrames : Math.min(raw, totalFrames - 1)
  return direction === 'backward' ? Math.min(totalFrames - 1, totalFrames - f) : f
}

/** A volume given as a number or as a function of the local frame, limited to what elements accept. */
export function volumeAt(volume: number | ((frame: number) => number) | undefined, frame: number): number {
  const v = typeof volume === 'function' ? volume(frame) : (volume ?? 1)
  return Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : 0
}
