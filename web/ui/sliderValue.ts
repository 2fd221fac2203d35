// The rules of a slider field's typed value, apart from React so they read (and test) as a table.

export interface SliderBounds {
  value: number
  min: number
  max: number
  step: number
  display: string
  unitFactor?: number
}

/** The slider's top end: `max`, or one step above `min` when the range is empty or inverted. */
export function effectiveMax(min: number, max: number, step: number): number {
  return max > min ? max : min + step
}

/** The leading decimal number of a text ("1.50s" → 1.5, "-20°" → -20), or NaN when it has none. */
export function leadingNumber(text: string): number {
  const match = /^\s*[-+]?(\d+(\.\d*)?|\.\d+)/.exec(text)
  return match ? Number(match[0]) : Number.NaN
}

/**
 * The stored value a typed text means, or null when it means nothing (the field then reverts).
 * Without a unit factor, the typed number is scaled by the ratio between the stored value and the
 * number shown, so "2" typed over "1.50s" for 90 frames stores 120.
 */
export function typedSliderValue(text: string, b: SliderBounds): number | null {
  const typed = leadingNumber(text)
  if (!Number.isFinite(typed)) return null
  let next = typed
  if (b.unitFactor !== undefined && Number.isFinite(b.unitFactor)) {
    next = typed * b.unitFactor
  } else {
    const shown = leadingNumber(b.display)
    if (Number.isFinite(shown) && shown !== 0 && shown !== b.value) next = (typed * b.value) / shown
  }
  const top = effectiveMax(b.min, b.max, b.step)
  next = Math.min(top, Math.max(b.min, next))
  if (b.step >= 1) next = Math.round(next)
  return next
}
