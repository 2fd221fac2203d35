import type { TextAnimationId, TextGranularity } from '@/model/project'

export type TextAnimationFamilyId = 'fade' | 'slide' | 'scale' | '3d' | 'special'

export interface TextAnimationFamily {
  id: TextAnimationFamilyId
  name: string
  hint: string
}

export interface TextAnimation {
  id: TextAnimationId
  name: string
  description: string
  family: TextAnimationFamilyId
}

export interface TextGranularityOption {
  id: TextGranularity
  name: string
  description: string
}

/** The groups the text inspector shows the animations in, in display order. */
export const TEXT_ANIMATION_FAMILIES: readonly TextAnimationFamily[] = [
  { id: 'fade', name: 'Fade', hint: 'Pure opacity transitions.' },
  { id: 'slide', name: 'Slide', hint: 'Translate from a direction.' },
  { id: 'scale', name: 'Scale', hint: 'Pop in or shrink out.' },
  { id: '3d', name: '3D', hint: 'Per-item 3D flips around an edge.' },
  { id: 'special', name: 'Special', hint: 'Effects with their own quirks.' },
]

/** Every text intro and outro effect, in display order. */
export const TEXT_ANIMATIONS: readonly TextAnimation[] = [
  { id: 'none', name: 'None', description: 'No animation.', family: 'fade' },
  { id: 'fade', name: 'Fade', description: 'Soft opacity fade.', family: 'fade' },
  { id: 'slide-up', name: 'Slide up', description: 'Rise from below + fade.', family: 'slide' },
  { id: 'slide-down', name: 'Slide down', description: 'Drop from above + fade.', family: 'slide' },
  { id: 'slide-left', name: 'Slide left', description: 'Slide in from the right.', family: 'slide' },
  { id: 'slide-right', name: 'Slide right', description: 'Slide in from the left.', family: 'slide' },
  { id: 'scale-in', name: 'Scale in', description: 'Pop from small to full size.', family: 'scale' },
  { id: 'scale-out', name: 'Scale out', description: 'Shrink to nothing.', family: 'scale' },
  { id: 'rotate-3d-up', name: '3D flip up', description: 'Rotate up around bottom edge.', family: '3d' },
  { id: 'rotate-3d-down', name: '3D flip down', description: 'Rotate down around top edge.', family: '3d' },
  { id: 'rotate-3d-left', name: '3D flip left', description: 'Rotate around right edge.', family: '3d' },
  { id: 'rotate-3d-right', name: '3D flip right', description: 'Rotate around left edge.', family: '3d' },
  {
    id: 'typewriter',
    name: 'Typewriter',
    description: 'Letters appear one by one (use granularity = letter).',
    family: 'special',
  },
]

export const TEXT_GRANULARITIES: readonly TextGranularityOption[] = [
  { id: 'whole', name: 'Whole text', description: 'Animate the whole block at once.' },
  { id: 'word', name: 'Word by word', description: 'Each word animates separately.' },
  { id: 'letter', name: 'Letter by letter', description: 'Each letter animates separately.' },
]
