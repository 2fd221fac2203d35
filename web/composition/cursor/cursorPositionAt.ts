import type { CursorTrackSample } from '@/model/records'

export interface Point {
  x: number
  y: number
}

/**
 * Mouse position at source frame `s` (fractions allowed), interpolated linearly between the two
 * samples around it and held at the first and last sample outside the track. Samples are in frame
 * order. None without samples.
 */
export function cursorPositionAt(samples: readonly CursorTrackSample[], s: number): Point | null {
  if (samples.length === 0) return null
  const first = samples[0]
  const last = samples[samples.length - 1]
  if (!(s > first.frame)) return { x: first.x, y: first.y }
  if (s >= last.frame) return { x: last.x, y: last.y }
  let low = 0
  let high = samples.length - 1
  while (low + 1 < high) {
    const mid = Math.floor((low + high) / 2)
    if (samples[mid].frame <= s) low = mid
    else high = mid
  }
  const a = samples[low]
  const b = samples[high]
  const span = b.frame - a.frame
  if (span <= 0) return { x: a.x, y: a.y }
  const t = (s - a.frame) / span
  return { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }
}
