/**
 * Nearest integer with halves rounded towards positive infinity (16.5 → 17, −2.5 → −2).
 * Every frame count, pixel position and angle that the model rounds goes through here.
 */
export function round(x: number): number {
  const floor = Math.floor(x)
  // compared rather than `floor(x + 0.5)`, which is off for 0.49999999999999994
  return x - floor >= 0.5 ? floor + 1 : floor
}

/**
 * Limits `x` to [min, max]. When the bounds are crossed (min > max) the result is `min`,
 * so a range that has collapsed still yields a defined value.
 */
export function clamp(x: number, min: number, max: number): number {
  return Math.max(min, Math.min(max, x))
}
