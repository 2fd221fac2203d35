/** Widths in percent of the ramp bar's in, hold and out parts. */
export function rampBarParts(rampIn: number, rampOut: number, length: number): { inPct: number; holdPct: number; outPct: number } {
  const inPct = (rampIn / Math.max(1, length)) * 100
  const outPct = (rampOut / Math.max(1, length)) * 100
  return { inPct, holdPct: Math.max(0, 100 - inPct - outPct), outPct }
}
