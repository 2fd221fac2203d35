import { bezier } from './bezier'

/** A function from progress (0 at the start, 1 at the end) to eased progress. */
export type EasingFunction = (t: number) => number

/**
 * Easing curves and combinators. The plain curves (quad, cubic, sin …) are "in" curves that start
 * slowly; wrap them with `Easing.out` or `Easing.inOut` for the other shapes.
 */
export const Easing = {
  linear: (t: number) => t,
  /** CSS `ease-in`-like curve: cubic-bezier(0.42, 0, 1, 1). */
  ease: bezier(0.42, 0, 1, 1),
  quad: (t: number) => t * t,
  cubic: (t: number) => t * t * t,
  poly: (n: number): EasingFunction => (t) => Math.pow(t, n),
  sin: (t: number) => 1 - Math.cos((t * Math.PI) / 2),
  circle: (t: number) => 1 - Math.sqrt(Math.max(0, 1 - t * t)),
  exp: (t: number) => (t <= 0 ? 0 : Math.pow(2, 10 * (t - 1))),
  /** Springy overshoot; bounciness 1 oscillates about once. */
  elastic: (bounciness = 1): EasingFunction => {
    const p = bounciness * Math.PI
    return (t) => 1 - Math.pow(Math.cos((t * Math.PI) / 2), 3) * Math.cos(t * p)
  },
  /** Pulls back below 0 before moving forward; s = 1.70158 gives a 10 % undershoot. */
  back: (s = 1.70158): EasingFunction => (t) => t * t * ((s + 1) * t - s),
  bounce: (t: number): number => {
    if (t < 1 / 2.75) return 7.5625 * t * t
    if (t < 2 / 2.75) {
      const u = t - 1.5 / 2.75
      return 7.5625 * u * u + 0.75
    }
    if (t < 2.5 / 2.75) {
      const u = t - 2.25 / 2.75
      return 7.5625 * u * u + 0.9375
    }
    const u = t - 2.625 / 2.75
    return 7.5625 * u * u + 0.984375
  },
  bezier,
  in: (f: EasingFunction): EasingFunction => f,
  out: (f: EasingFunction): EasingFunction => (t) => 1 - f(1 - t),
  inOut: (f: EasingFunction): EasingFunction => (t) => (t < 0.5 ? f(t * 2) / 2 : 1 - f((1 - t) * 2) / 2),
} as const
