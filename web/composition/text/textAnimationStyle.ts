import { clamp } from '@/model/math'
import type { LayerAnimation, TextAnimationId } from '@/model/project'
import { motionEasing } from '../easingMaps'

/** How one text item is drawn by its animation. */
export interface TextItemStyle {
  opacity: number
  /** CSS transform text; absent when the item is not moved. */
  transform?: string
  transformOrigin?: string
}

const VISIBLE: Readonly<TextItemStyle> = Object.freeze({ opacity: 1 })
const HIDDEN: Readonly<TextItemStyle> = Object.freeze({ opacity: 0 })

const flip = (axis: 'X' | 'Y', sign: 1 | -1, hidden: number, origin: string): TextItemStyle => ({
  transform: `perspective(800px) rotate${axis}(${sign * hidden * 90}deg)`,
  transformOrigin: origin,
  opacity: 1 - hidden,
})

/**
 * Style of an item under a text animation at eased progress `progress`: an intro shows the item
 * as progress grows, an outro hides it.
 */
export function textAnimationStyle(effect: TextAnimationId | string, progress: number, direction: 'in' | 'out'): TextItemStyle {
  const q = clamp(progress, 0, 1)
  const w = direction === 'in' ? q : 1 - q
  const hidden = 1 - w
  switch (effect) {
    case 'none':
      return { ...(w > 0 ? VISIBLE : HIDDEN) }
    case 'fade':
      return { opacity: w }
    case 'slide-up':
      return { opacity: w, transform: `translateY(${hidden * 60}px)` }
    case 'slide-down':
      return { opacity: w, transform: `translateY(${-hidden * 60}px)` }
    case 'slide-left':
      return { opacity: w, transform: `translateX(${hidden * 80}px)` }
    case 'slide-right':
      return { opacity: w, transform: `translateX(${-hidden * 80}px)` }
    case 'scale-in':
    case 'scale-out':
      // one formula for both: it grows as an intro and shrinks as an outro
      return { opacity: w, transform: `scale(${0.4 + 0.6 * w})` }
    case 'rotate-3d-up':
      return flip('X', 1, hidden, 'bottom center')
    case 'rotate-3d-down':
      return flip('X', -1, hidden, 'top center')
    case 'rotate-3d-left':
      return flip('Y', 1, hidden, 'right center')
    case 'rotate-3d-right':
      return flip('Y', -1, hidden, 'left center')
    case 'typewriter':
      return { ...(q >= 0.5 ? VISIBLE : HIDDEN) }
    default:
      return { ...VISIBLE }
  }
}

/** An item under its intro style `a` and its outro style `b` at once. */
export function combineTextAnimationStyles(a: TextItemStyle, b: TextItemStyle): TextItemStyle {
  const transforms = [a.transform, b.transform].filter((t): t is string => !!t && t !== 'none')
  const style: TextItemStyle = { opacity: a.opacity * b.opacity }
  if (transforms.length) style.transform = transforms.join(' ')
  const origin = a.transformOrigin || b.transformOrigin
  if (origin) style.transformOrigin = origin
  return style
}

/** Where item `index` of `count` stands in its intro (u) and outro (v), each 0–1 before easing. */
export function textItemProgress(
  index: number,
  count: number,
  frame: number,
  durationInFrames: number,
  staggerFrames: number,
  intro: LayerAnimation,
  outro: LayerAnimation,
): { u: number; v: number } {
  const n = Math.max(1, count)
  const c = index * staggerFrames
  const remaining = durationInFrames - frame
  let u: number
  if (intro.effect === 'typewriter') u = frame >= (index / n) * Math.max(1, intro.durationInFrames) ? 1 : 0
  else {
    const g = frame - c
    u = intro.durationInFrames <= 0 ? (g >= 0 ? 1 : 0) : clamp(g / intro.durationInFrames, 0, 1)
  }
  let v: number
  if (outro.effect === 'typewriter') v = remaining <= ((n - index) / n) * Math.max(1, outro.durationInFrames) ? 0 : 1
  else {
    const h = outro.durationInFrames + c - remaining
    v = outro.durationInFrames <= 0 ? (h >= 0 ? 1 : 0) : clamp(h / outro.durationInFrames, 0, 1)
  }
  return { u, v }
}

/** The animation style of item `index` of `count` at local frame `frame` of a text layer. */
export function textItemStyleAt(
  layer: { durationInFrames: number; staggerFrames: number; intro: LayerAnimation; outro: LayerAnimation },
  index: number,
  count: number,
  frame: number,
): TextItemStyle {
  const { intro, outro } = layer
  const { u, v } = textItemProgress(index, count, frame, layer.durationInFrames, layer.staggerFrames, intro, outro)
  return combineTextAnimationStyles(
    textAnimationStyle(intro.effect, motionEasing(intro.easing)(u), 'in'),
    textAnimationStyle(outro.effect, motionEasing(outro.easing)(v), 'out'),
  )
}
