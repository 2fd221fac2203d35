import { bezier } from '@/motion/math/bezier'
import type { EasingFunction } from '@/motion/math/easing'

/** CSS cubic-bezier(0.42, 0, 1, 1): the slow start that the intro and outro curves are built from. */
const ease = bezier(0.42, 0, 1, 1)
const linear: EasingFunction = (t) => t

const INTRO_OUTRO: Record<string, () => EasingFunction> = {
  linear: () => linear,
  easeIn: () => ease,
  easeOut: () => (t) => 1 - ease(1 - t),
  easeInOut: () => (t) => (t < 0.5 ? ease(2 * t) / 2 : 1 - ease(2 * (1 - t)) / 2),
  spring: () => bezier(0.5, 1.25, 0.5, 1),
}

const cubicInOut: EasingFunction = (t) => (t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) ** 3)

const MOTION: Record<string, () => EasingFunction> = {
  linear: () => linear,
  easeIn: () => (t) => t * t * t,
  easeOut: () => (t) => 1 - (1 - t) ** 3,
  easeInOut: () => cubicInOut,
  spring: () => bezier(0.25, 1.4, 0.5, 1),
}

// Curves are built once per name and reused on every later frame.
const introOutroCache = new Map<string, EasingFunction>()
const motionCache = new Map<string, EasingFunction>()

function lookup(table: Record<string, () => EasingFunction>, cache: Map<string, EasingFunction>, name: string | undefined) {
  if (name === undefined || !Object.hasOwn(table, name)) return undefined
  let curve = cache.get(name)
  if (!curve) {
    curve = table[name]()
    cache.set(name, curve)
  }
  return curve
}

/**
 * Curve of an intro or outro of a video, screen-recording, device, shape, blur or Lottie layer.
 * An unknown name gives no easing.
 */
export function introOutroEasing(name: string | undefined): EasingFunction {
  return lookup(INTRO_OUTRO, introOutroCache, name) ?? linear
}

/**
 * Curve of text animations and counters, camera moves, background segments and transitions.
 * An unknown or missing name gives the cubic in-out curve.
 */
export function motionEasing(name?: string): EasingFunction {
  return lookup(MOTION, motionCache, name) ?? cubicInOut
}
