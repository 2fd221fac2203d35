import { round } from '@/model/math'
import type { CursorTrack, CursorTrackClick, CursorTrackSample } from '@/storage'
import type { RecordingResult } from './types'

/**
 * The recorder's milliseconds as frames at `fps`, halves rounded up. The product is formed before
 * the division so that a time falling exactly on half a frame stays exactly half.
 */
export const msToFrame = (tMs: number, fps: number): number => round((tMs * fps) / 1000)

/** Length of a recording in frames at `fps`; never 0, so the layer always exists. */
export const recordingLengthFrames = (durationMs: number, fps: number): number =>
  Math.max(1, msToFrame(durationMs, fps))

export interface PointMapping {
  /** Recorded-area origin in logical points. */
  x0: number
  y0: number
  /** Video pixels per logical point. */
  scale: number
}

/** The mapping of a result: a missing or zero scale is 1, a missing origin 0. */
export function pointMapping(result: Pick<RecordingResult, 'backingScaleFactor' | 'cropXLogical' | 'cropYLogical'>): PointMapping {
  const scale = result.backingScaleFactor
  return {
    x0: Number.isFinite(result.cropXLogical) ? result.cropXLogical : 0,
    y0: Number.isFinite(result.cropYLogical) ? result.cropYLogical : 0,
    scale: Number.isFinite(scale) && scale !== 0 ? scale : 1,
  }
}

/**
 * Converts the recorder's mouse data into a cursor track at the project's frame rate, in pixels of
 * the recorded video (origin at its top-left; positions outside the area keep their values).
 * Samples are thinned to the first of each run with the same frame; of the clicks only presses
 * are kept, all of them.
 */
export function toCursorTrack(
  result: Pick<RecordingResult, 'cursorTrack' | 'clicks' | 'backingScaleFactor' | 'cropXLogical' | 'cropYLogical'>,
  fps: number,
): CursorTrack {
  const { x0, y0, scale } = pointMapping(result)
  const at = (p: { tMs: number; x: number; y: number }): CursorTrackSample => ({
    frame: msToFrame(p.tMs, fps),
    x: (p.x - x0) * scale,
    y: (p.y - y0) * scale,
  })

  const samples: CursorTrackSample[] = []
  for (const sample of result.cursorTrack ?? []) {
    const converted = at(sample)
    if (samples.length && samples[samples.length - 1].frame === converted.frame) continue
    samples.push(converted)
  }
  const clicks: CursorTrackClick[] = (result.clicks ?? [])
    .filter((c) => c.kind === 'down')
    .map((c) => ({ ...at(c), button: c.button }))

  return { version: 1, fps, samples, clicks }
}
