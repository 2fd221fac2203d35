/** Where a playing player is, worked out from the clock rather than from counted ticks. */
export interface PlayAnchor {
  /** Frame shown when playback (re)started. */
  frame: number
  /** Clock reading, in milliseconds, at that moment. */
  atMs: number
}

export interface PlaybackPosition {
  frame: number
  /** A player that does not loop has reached its last frame. */
  ended: boolean
}

export function playbackPosition(
  anchor: PlayAnchor,
  nowMs: number,
  { fps, playbackRate, durationInFrames, loop }: { fps: number; playbackRate: number; durationInFrames: number; loop: boolean },
): PlaybackPosition {
  const last = Math.max(0, durationInFrames - 1)
  const advanced = Math.floor(((nowMs - anchor.atMs) / 1000) * fps * playbackRate + 1e-6)
  const frame = anchor.frame + Math.max(0, advanced)
  if (frame <= last) return { frame, ended: false }
  if (loop && durationInFrames > 0) return { frame: frame % durationInFrames, ended: false }
  return { frame: last, ended: true }
}

/** A requested frame limited to the composition's frames (whole frames only). */
export function clampFrame(frame: number, durationInFrames: number): number {
  if (!Number.isFinite(frame)) return 0
  return Math.min(Math.max(0, Math.round(frame)), Math.max(0, durationInFrames - 1))
}
