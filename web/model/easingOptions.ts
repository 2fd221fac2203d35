import type { EasingName } from './types'

/** The easings every easing drop-down offers, in this order. */
export const EASING_OPTIONS: readonly EasingName[] = ['linear', 'easeIn', 'easeOut', 'easeInOut', 'spring']
