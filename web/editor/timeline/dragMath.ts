// One pointer move of a bar drag, as a pure step: snapping, rounding, bounds and minimum length.
import { round } from '@/model/math'
import { snapFrame, type SnapTarget } from './snapping'

export type DragMode = 'move' | 'resize-start' | 'resize-end'

export interface DragBounds {
  minStart: number
  maxEnd: number
}

export interface DragStepInput {
  mode: DragMode
  /** Start and length when the drag began. */
  start: number
  duration: number
  /** Pointer travel since the drag began, in frames (fractional). */
  deltaFrames: number
  pxPerFrame: number
  bounds: DragBounds
  minDuration: number
  snapTargets: readonly SnapTarget[]
  /** Alt held: no snapping. */
  noSnap: boolean
}

export interface DragStepResult {
  startFrame: number
  durationInFrames: number
  /** Frame of the target snapped to, shown even when the bounds then moved the bar off it. */
  snapHint: number | null
}

export function dragStep(input: DragStepInput): DragStepResult {
  const { mode, start: s0, duration: d0, deltaFrames: delta, pxPerFrame, bounds, minDuration, snapTargets } = input
  let s = mode === 'resize-end' ? s0 : s0 + delta
  let d = mode === 'move' ? d0 : mode === 'resize-end' ? d0 + delta : d0 - delta
  let hint: number | null = null

  if (!input.noSnap && snapTargets.length > 0) {
    const snap = (f: number) => snapFrame(f, snapTargets, pxPerFrame)
    if (mode === 'move') {
      const a = snap(s)
      const b = snap(s + d)
      if (a.hit && b.hit) {
        if (Math.abs(a.frame - s) <= Math.abs(b.frame - (s + d))) {
          s = a.frame
          hint = a.frame
        } else {
          s = b.frame - d
          hint = b.frame
        }
      } else if (a.hit) {
        s = a.frame
        hint = a.frame
      } else if (b.hit) {
        s = b.frame - d
        hint = b.frame
      }
    } else if (mode === 'resize-end') {
      const e = snap(s + d)
      if (e.hit) {
        d = e.frame - s
        hint = e.frame
      }
    } else {
      const e = snap(s)
      if (e.hit) {
        d -= e.frame - s
        s = e.frame
        hint = e.frame
      }
    }
  }

  s = round(s)
  d = round(d)
  if (mode === 'move') {
    s = Math.max(bounds.minStart, Math.min(bounds.maxEnd - d, s))
  } else if (mode === 'resize-end') {
    d = Math.max(minDuration, Math.min(bounds.maxEnd - s, d))
  } else {
    const latest = s0 + d0 - minDuration
    if (s < bounds.minStart) {
      d -= bounds.minStart - s
      s = bounds.minStart
    }
    if (s > latest) {
      d -= s - latest
      s = latest
    }
    d = Math.max(minDuration, d)
  }
  return { startFrame: s, durationInFrames: d, snapHint: hint }
}

/**
 * Media offset of a video or audio clip whose start moved from `startAtDragStart` to `newStart`:
 * the offset follows the start, never below 0. Worked from the values at drag start, so the result
 * depends only on where the drag is, not on the path it took.
 */
export function trimmedStart(trimAtDragStart: number, startAtDragStart: number, newStart: number): number {
  return Math.max(0, trimAtDragStart + (newStart - startAtDragStart))
}

/** Minimum length of a camera or background segment: room for both ramps and a frame, at least 4. */
export function segmentMinDuration(segment: { rampInFrames: number; rampOutFrames: number }): number {
  return Math.max(segment.rampInFrames + segment.rampOutFrames + 1, 4)
}
