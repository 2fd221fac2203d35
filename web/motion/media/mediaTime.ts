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

/**
 * Where a paused element is sought to show media time `target`: never at or past the end of its
 * `duration` seconds, but half a frame before it, which shows the same last picture. WebKitGTK's
 * media pipeline, once a paused seek has run it to the end, leaves the next seeks unfinished
 * ("seeking" for good, no "seeked") until the element plays again; a paused preview sought just
 * past a clip's end then never showed another frame of it.
 */
export function pausedSeekTime(target: number, duration: number, fps: number): number {
  if (!(duration > 0) || !Number.isFinite(duration)) return target
  return Math.min(target, Math.max(0, duration - 0.5 / fps))
}

/** Beyond this distance from the picture a playing element jumps back into place. */
export const MEDIA_JUMP_SECONDS = 0.5
/** Largest change of speed used to pull a playing element back towards the picture. */
const MAX_NUDGE = 0.25

/**
 * How to bring a playing element `drift` seconds ahead of the picture (negative: behind) back in
 * step. Small drifts are absorbed by playing a little faster or slower, since every seek restarts
 * the element's output and costs more lag than it removes; only a large gap (a loop, a seek in
 * the player, a stall) is closed by seeking.
 */
export function syncAdjustment(drift: number, fps: number): { seek: boolean; rateFactor: number } {
  if (Math.abs(drift) > MEDIA_JUMP_SECONDS) return { seek: true, rateFactor: 1 }
  if (Math.abs(drift) <= 0.5 / fps) return { seek: false, rateFactor: 1 }
  // Catch up over about half a second.
  return { seek: false, rateFactor: 1 - Math.max(-MAX_NUDGE, Math.min(MAX_NUDGE, drift * 2)) }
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
