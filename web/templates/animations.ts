import type { EasingName, LayerAnimation, LayerAnimationEffect, TextAnimationId } from '@/model/types'

// Shorthands for the intro and outro animations of the built-in block tables.

export const anim = <E extends LayerAnimationEffect | TextAnimationId>(
  effect: E,
  durationInFrames: number,
  easing: EasingName,
): LayerAnimation<E> => ({ effect, durationInFrames, easing })

export const fadeIn = (frames: number) => anim('fade', frames, 'easeOut')
export const fadeOut = (frames: number) => anim('fade', frames, 'easeIn')
