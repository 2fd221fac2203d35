import { interpolate } from '@/motion/math/interpolate'
import type { LayerAnimation } from '@/model/project'
import { introOutroEasing } from './easingMaps'

/** Opacity, CSS transform and CSS filter of a layer's box during its intro or outro. */
export interface AnimationStyle {
  opacity: number
  transform: string
  filter: string
}

export const NEUTRAL_TRANSFORM = 'translate3d(0,0,0) scale(1)'
export const NEUTRAL_STYLE: Readonly<AnimationStyle> = Object.freeze({ opacity: 1, transform: NEUTRAL_TRANSFORM, filter: 'none' })

/**
 * Style of an effect at visibility v (0 hidden, 1 fully shown). Percentages refer to the box that
 * carries the style.
 */
export function effectStyle(effect: string, v: number): AnimationStyle {
  const hidden = 1 - v
  switch (effect) {
    case 'fade':
      return { opacity: v, transform: NEUTRAL_TRANSFORM, filter: 'none' }
    case 'slide-up':
      return { opacity: v, transform: `translate3d(0, ${hidden * 100}%, 0) scale(1)`, filter: 'none' }
    case 'slide-down':
      return { opacity: v, transform: `translate3d(0, ${-hidden * 100}%, 0) scale(1)`, filter: 'none' }
    case 'slide-left':
      return { opacity: v, transform: `translate3d(${hidden * 100}%, 0, 0) scale(1)`, filter: 'none' }
    case 'slide-right':
      return { opacity: v, transform: `translate3d(${-hidden * 100}%, 0, 0) scale(1)`, filter: 'none' }
    case 'scale-in':
      return { opacity: v, transform: `translate3d(0,0,0) scale(${0.8 + 0.2 * v})`, filter: 'none' }
    case 'scale-out':
      return { opacity: v, transform: `translate3d(0,0,0) scale(${1 + 0.1 * hidden})`, filter: 'none' }
    case 'blur':
      return { opacity: v, transform: NEUTRAL_TRANSFORM, filter: `blur(${hidden * 24}px)` }
    default:
      // "none", "lid" (drawn by the device itself) and unknown effects leave the box alone
      return { ...NEUTRAL_STYLE }
  }
}

/** Adds style `b` to `a`: opacities multiply, the first movement wins, filters add up. */
export function combineStyles(a: AnimationStyle, b: AnimationStyle): AnimationStyle {
  return {
    opacity: a.opacity * b.opacity,
    transform: a.transform === NEUTRAL_TRANSFORM ? b.transform : a.transform,
    filter: a.filter === 'none' ? b.filter : b.filter === 'none' ? a.filter : `${a.filter} ${b.filter}`,
  }
}

const active = (a: LayerAnimation | undefined): a is LayerAnimation =>
  a !== undefined && a.effect !== 'none' && a.durationInFrames > 0

/**
 * Intro and outro style of a non-text layer at local frame `frame` of a layer lasting
 * `durationInFrames`. An intro longer than the layer runs over the layer's length; the outro
 * reaches its end one frame after the layer's last drawn frame.
 */
export function introOutroStyle(
  frame: number,
  durationInFrames: number,
  intro?: LayerAnimation,
  outro?: LayerAnimation,
): AnimationStyle {
  let style: AnimationStyle = { ...NEUTRAL_STYLE }
  const D = durationInFrames
  if (active(intro)) {
    const L = Math.min(intro.durationInFrames, D)
    if (frame < L) {
      const p = introOutroEasing(intro.easing)(interpolate(frame, [0, L], [0, 1], { extrapolateLeft: 'clamp', extrapolateRight: 'clamp' }))
      style = combineStyles(style, effectStyle(intro.effect, p))
    }
  }
  if (active(outro)) {
    const S = D - Math.min(outro.durationInFrames, D)
    if (frame > S) {
      const p = introOutroEasing(outro.easing)(interpolate(frame, [S, D], [0, 1], { extrapolateLeft: 'clamp', extrapolateRight: 'clamp' }))
      style = combineStyles(style, effectStyle(outro.effect, 1 - p))
    }
  }
  return style
}
