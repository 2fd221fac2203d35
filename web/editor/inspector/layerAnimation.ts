import { round } from '@/model/math'
import type { LayerAnimation, LayerAnimationEffect } from '@/model/project'

export type IntroOutro = 'intro' | 'outro'
type Animation = LayerAnimation<LayerAnimationEffect>

export const INTRO_EFFECTS: readonly LayerAnimationEffect[] = ['none', 'fade', 'slide-up', 'slide-down', 'slide-left', 'slide-right', 'scale-in', 'blur']
export const OUTRO_EFFECTS: readonly LayerAnimationEffect[] = ['none', 'fade', 'slide-up', 'slide-down', 'slide-left', 'slide-right', 'scale-out', 'blur']

export const EFFECT_LABELS: Readonly<Record<LayerAnimationEffect, string>> = {
  none: 'None',
  fade: 'Fade',
  'slide-up': 'Slide up',
  'slide-down': 'Slide down',
  'slide-left': 'Slide left',
  'slide-right': 'Slide right',
  'scale-in': 'Scale in',
  'scale-out': 'Scale out',
  blur: 'Blur',
  lid: 'Lid fold',
}

/**
 * The effects offered for an intro or an outro; a laptop (a device with a base) can also fold its
 * lid. A stored effect the layer does not offer (a lid fold kept after a switch to a phone) is
 * listed too, so the drop-down shows what is stored and "None" can remove it.
 */
export function allowedEffects(which: IntroOutro, hasLid = false, stored?: LayerAnimationEffect): readonly LayerAnimationEffect[] {
  const list = which === 'intro' ? INTRO_EFFECTS : OUTRO_EFFECTS
  const offered = hasLid ? [...list, 'lid' as const] : list
  return stored === undefined || offered.includes(stored) ? offered : [...offered, stored]
}

/** A new animation: half a second, easing out for an intro and in for an outro. */
export function defaultLayerAnimation(effect: LayerAnimationEffect, fps: number, which: IntroOutro = 'intro'): Animation {
  return { effect, durationInFrames: round(fps * 0.5), easing: which === 'intro' ? 'easeOut' : 'easeIn' }
}

/** How an absent animation reads in the panels. */
export function shownAnimation(animation: Animation | undefined, which: IntroOutro): Animation {
  return animation ?? { effect: 'none', durationInFrames: 0, easing: which === 'intro' ? 'easeOut' : 'easeIn' }
}

/** The upper end of an animation's "Duration": four seconds within the layer, at least two frames. */
export function animationDurationMax(limit: number, fps: number): number {
  return Math.max(2, Math.min(limit, fps * 4))
}
