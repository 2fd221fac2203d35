import { clamp } from '@/model/math'

/** Scale and opacity of a click mark at frame `t` of its `durationFrames`: it grows quickly while fading out. */
export function clickEffectAt(t: number, durationFrames: number): { scale: number; opacity: number } {
  const p = clamp(t / Math.max(1, durationFrames), 0, 1)
  const a = 1 - (1 - p) ** 3
  return { scale: 0.2 + 1.5 * a, opacity: 1 - a }
}
