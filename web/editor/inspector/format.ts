import { round } from '@/model/math'

// The shown texts of the inspector's sliders.

/** Frames as seconds with two decimals, e.g. "1.50s". */
export const secondsText = (frames: number, fps: number) => `${(fps > 0 ? frames / fps : 0).toFixed(2)}s`

/** A fraction as a whole percent, rounded: 0.5 → "50%". */
export const percentText = (fraction: number) => `${round(fraction * 100)}%`

/** A fraction as a whole percent, cut: 0.29 → "28%" (0.29 × 100 is 28.999…). */
export const truncatedPercentText = (fraction: number) => `${Math.trunc(fraction * 100)}%`

/** A rounded pixel value with a space, "12 px". */
export const pxText = (value: number) => `${round(value)} px`

export const degText = (value: number) => `${round(value)}°`

/** A multiplier with two decimals, "1.25x". */
export const timesText = (value: number) => `${value.toFixed(2)}x`
