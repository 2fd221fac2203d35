import type { EasingName } from '@/model/types'

/** The easings offered wherever a move or an animation picks one, in menu order. */
export const EASING_OPTIONS: readonly EasingName[] = ['linear', 'easeIn', 'easeOut', 'easeInOut', 'spring']
