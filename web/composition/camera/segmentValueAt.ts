import type { CameraSegment } from '@/model/project'
import { clamp } from '@/model/math'
import { motionEasing } from '../easingMaps'

export type SegmentTiming = Pick<CameraSegment, 'startFrame' | 'durationInFrames' | 'rampInFrames' | 'rampOutFrames' | 'easing'>

/** A segment's target for one property, or undefined when the segment leaves that property alone. */
export type SegmentPick<S> = (segment: S) => number | undefined

/** A move from `from` to a segment's target over the frames [start, end], on `curve`. */
interface Move {
  start: number
  end: number
  from: number
  to: number
  curve: (p: number) => number
}

const endOf = (s: SegmentTiming) => s.startFrame + s.durationInFrames

function along(move: Move, f: number): number {
  const p = clamp((f - move.start) / (move.end - move.start), 0, 1)
  return move.from + (move.to - move.from) * move.curve(p)
}

/**
 * The value of one camera property at device frame `f`, from the segments that set it.
 *
 * The current segment is the last one (by start) covering `f`, ends included. It ramps in from the
 * value shown before it and ramps out towards the next segment when that one touches it, or
 * towards `fallback` when a gap follows. Two touching segments share one move: the outgoing
 * segment's ramp-out and the incoming one's ramp-in form a single eased move from the value shown
 * where the ramp-out begins to the incoming target, so the camera never jumps back at the seam.
 */
export function segmentValueAt<S extends SegmentTiming>(f: number, segments: readonly S[], pick: SegmentPick<S>, fallback: number): number {
  // a stable sort keeps segments with equal starts in document order
  const list = segments.filter((s) => pick(s) !== undefined).sort((a, b) => a.startFrame - b.startFrame)
  let current = -1
  for (let i = 0; i < list.length; i++) {
    if (list[i].startFrame <= f && f <= endOf(list[i])) current = i
  }
  if (current < 0) return fallback
  return new Track(list, pick, fallback).valueAt(current, f)
}

class Track<S extends SegmentTiming> {
  constructor(
    private readonly list: readonly S[],
    private readonly pick: SegmentPick<S>,
    private readonly fallback: number,
  ) {}

  /** Value while segment `i` is current. */
  valueAt(i: number, f: number): number {
    const exit = this.exitOf(i)
    if (exit && f > exit.start) return along(exit, f)
    return this.settledValue(i, f)
  }

  private target(i: number): number {
    return this.pick(this.list[i]) as number
  }

  /** Value of segment `i` on its way in or at rest, ignoring how it leaves. */
  private settledValue(i: number, f: number): number {
    const entry = this.entryOf(i)
    return entry && f < entry.end ? along(entry, f) : this.target(i)
  }

  /** The previous segment hands over to segment `i` when it lasts at least until `i` starts. */
  private touchesPrevious(i: number): boolean {
    return i > 0 && endOf(this.list[i - 1]) >= this.list[i].startFrame
  }

  /** A later segment nested wholly inside `i` is no successor: `i` resumes after it. */
  private touchesNext(i: number): boolean {
    const c = this.list[i]
    const n = this.list[i + 1]
    return n !== undefined && n.startFrame <= endOf(c) && endOf(n) >= endOf(c)
  }

  /** How segment `i` comes in, or undefined for a cut. */
  private entryOf(i: number): Move | undefined {
    const c = this.list[i]
    const curve = motionEasing(c.easing)
    const end = c.startFrame + Math.max(0, c.rampInFrames)
    if (this.touchesPrevious(i)) {
      const p = this.list[i - 1]
      const start = Math.max(p.startFrame, Math.min(c.startFrame, endOf(p) - Math.max(0, p.rampOutFrames)))
      if (end <= start) return undefined
      return { start, end, from: this.settledValue(i - 1, start), to: this.target(i), curve }
    }
    if (end <= c.startFrame) return undefined
    return { start: c.startFrame, end, from: this.fallback, to: this.target(i), curve }
  }

  /** How segment `i` goes out: the shared move into a touching successor, or a ramp back to the fallback. */
  private exitOf(i: number): Move | undefined {
    if (this.touchesNext(i)) return this.entryOf(i + 1)
    const c = this.list[i]
    const q = c.rampOutFrames
    if (!(q > 0)) return undefined
    const start = Math.max(c.startFrame, endOf(c) - q)
    if (endOf(c) <= start) return undefined
    const ease = motionEasing(c.easing)
    // the ramp-out plays the ramp-in's curve backwards
    return { start, end: endOf(c), from: this.settledValue(i, start), to: this.fallback, curve: (p) => 1 - ease(1 - p) }
  }
}
