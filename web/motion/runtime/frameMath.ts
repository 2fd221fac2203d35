/** Frame arithmetic of sequences and loops, apart from React so it can be checked in isolation. */

/**
 * The frame a sequence's children see, or null while the sequence shows nothing. `from` may be
 * negative (the children start part-way in); a length that is not above 0 never shows.
 */
export function sequenceFrame(parentFrame: number, from: number, durationInFrames: number): number | null {
  if (!(durationInFrames > 0)) return null
  const local = parentFrame - from
  return local >= 0 && local < durationInFrames ? local : null
}

/**
 * The frame a loop's children see: the parent frame wrapped into [0, durationInFrames). With `times`
 * the loop shows nothing once that many periods have passed. Null while nothing shows.
 */
export function loopFrame(parentFrame: number, durationInFrames: number, times = Infinity): number | null {
  if (!(durationInFrames > 0) || !Number.isFinite(durationInFrames)) return null
  if (parentFrame < 0 || parentFrame >= durationInFrames * times) return null
  return parentFrame % durationInFrames
}
