import type { EasingFunction } from './easing'

/**
 * What happens beyond an end of the input range: "extend" continues the segment's line (default),
 * "clamp" holds the end value, "identity" returns the input unchanged.
 */
export type ExtrapolateType = 'extend' | 'clamp' | 'identity'

export interface InterpolateOptions {
  easing?: EasingFunction
  extrapolateLeft?: ExtrapolateType
  extrapolateRight?: ExtrapolateType
}

/**
 * Maps `input` from `inputRange` onto `outputRange` piecewise linearly, through `easing` inside each
 * segment. The input range must be strictly increasing and as long as the output range (≥ 2 entries).
 */
export function interpolate(
  input: number,
  inputRange: readonly number[],
  outputRange: readonly number[],
  options: InterpolateOptions = {},
): number {
  checkRanges(inputRange, outputRange)
  if (Number.isNaN(input)) throw new TypeError('interpolate: input is NaN')
  const { easing = (t: number) => t, extrapolateLeft = 'extend', extrapolateRight = 'extend' } = options

  // Segment holding the input; the first and last segments carry the extrapolation.
  let i = 1
  while (i < inputRange.length - 1 && input > inputRange[i]) i++
  const x0 = inputRange[i - 1]
  const x1 = inputRange[i]
  const y0 = outputRange[i - 1]
  const y1 = outputRange[i]

  let x = input
  if (x < x0) {
    if (extrapolateLeft === 'identity') return input
    if (extrapolateLeft === 'clamp') x = x0
  } else if (x > x1) {
    if (extrapolateRight === 'identity') return input
    if (extrapolateRight === 'clamp') x = x1
  }
  if (y0 === y1) return y0
  // Infinite ends (e.g. [0, Infinity]) keep the start value, as a never-ending segment would.
  const t = x1 === Infinity ? (x === Infinity ? 1 : 0) : x0 === -Infinity ? (x === -Infinity ? 0 : 1) : (x - x0) / (x1 - x0)
  return y0 + easing(t) * (y1 - y0)
}

function checkRanges(inputRange: readonly number[], outputRange: readonly number[]): void {
  if (inputRange.length < 2) throw new RangeError('interpolate: inputRange needs at least 2 values')
  if (inputRange.length !== outputRange.length) {
    throw new RangeError(
      `interpolate: inputRange (${inputRange.length} values) and outputRange (${outputRange.length} values) differ in length`,
    )
  }
  for (let k = 0; k < inputRange.length; k++) {
    if (Number.isNaN(inputRange[k])) throw new TypeError(`interpolate: inputRange[${k}] is NaN`)
    if (!Number.isFinite(outputRange[k])) throw new TypeError(`interpolate: outputRange[${k}] is not a finite number`)
    if (k > 0 && !(inputRange[k] > inputRange[k - 1])) {
      throw new RangeError(`interpolate: inputRange must be strictly increasing, got [${inputRange.join(', ')}]`)
    }
  }
}
