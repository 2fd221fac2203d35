import type { BackgroundLibrary } from '../backgroundLibraryTypes'
import { BACKGROUND_CATEGORIES } from '../backgroundLibraryTypes'
import type { Background, GradientBackground } from '../types'

export interface BackgroundSwatch {
  id: string
  name: string
  value: Background
}

export type DynamicBackgroundKind = 'video-bg' | 'image-bg' | 'adaptive'

/** A background the panels offer: a fixed value, or one built from the project's media. */
export type BackgroundPreset = {
  id: string
  name: string
  description: string
  tags?: string[]
} & ({ background: Background; dynamic?: never } | { dynamic: DynamicBackgroundKind; background?: never })

const gradient = (angle: number, ...stops: [string, number][]): GradientBackground => ({
  kind: 'gradient',
  angle,
  stops: stops.map(([color, offset]) => ({ offset, color })),
})

/** The quick backgrounds; the first is the background of every new project. */
export const BACKGROUND_SWATCHES: readonly BackgroundSwatch[] = [
  { id: 'sunset', name: 'Sunset', value: gradient(135, ['#ff6b6b', 0], ['#feca57', 1]) },
  { id: 'ocean', name: 'Ocean', value: gradient(180, ['#4facfe', 0], ['#00f2fe', 1]) },
  { id: 'lavender', name: 'Lavender', value: gradient(135, ['#a18cd1', 0], ['#fbc2eb', 1]) },
  { id: 'forest', name: 'Forest', value: gradient(135, ['#11998e', 0], ['#38ef7d', 1]) },
  { id: 'midnight', name: 'Midnight', value: gradient(135, ['#0f0c29', 0], ['#302b63', 0.5], ['#24243e', 1]) },
  { id: 'peach', name: 'Peach', value: gradient(135, ['#ffecd2', 0], ['#fcb69f', 1]) },
  { id: 'mono-light', name: 'Mono light', value: { kind: 'solid', color: '#f4f4f5' } },
  { id: 'mono-dark', name: 'Mono dark', value: { kind: 'solid', color: '#0a0a0a' } },
]

export const BUILT_IN_BACKGROUND_PRESETS: readonly BackgroundPreset[] = [
  { id: 'bg-dark', name: 'Dark', description: 'Deep navy/black', background: { kind: 'solid', color: '#0a0a0a' }, tags: ['black', 'dark'] },
  { id: 'bg-mid', name: 'Slate', description: 'Mid-grey neutral', background: { kind: 'solid', color: '#27272a' }, tags: ['grey', 'slate'] },
  { id: 'bg-light', name: 'Off-white', description: 'Soft light', background: { kind: 'solid', color: '#f4f4f5' }, tags: ['white', 'light'] },
  {
    id: 'bg-purple',
    name: 'Cosmic',
    description: 'Purple/black gradient',
    background: gradient(135, ['#0f0c29', 0], ['#302b63', 0.5], ['#24243e', 1]),
  },
  { id: 'bg-sunset', name: 'Sunset', description: 'Warm sunset', background: gradient(135, ['#ff6b6b', 0], ['#feca57', 1]), tags: ['warm', 'red', 'orange'] },
  { id: 'bg-forest', name: 'Forest', description: 'Green gradient', background: gradient(135, ['#11998e', 0], ['#38ef7d', 1]), tags: ['green', 'nature'] },
  { id: 'bg-ocean', name: 'Ocean', description: 'Cool blue', background: gradient(180, ['#4facfe', 0], ['#00f2fe', 1]), tags: ['blue', 'cool'] },
  { id: 'bg-coral', name: 'Coral', description: 'Pink to orange', background: gradient(135, ['#ff9a9e', 0], ['#fecfef', 1]), tags: ['warm', 'pink'] },
  { id: 'bg-aqua', name: 'Aqua', description: 'Aqua mint', background: gradient(135, ['#43e97b', 0], ['#38f9d7', 1]), tags: ['cool', 'green'] },
  { id: 'bg-violet', name: 'Violet', description: 'Bold violet', background: gradient(135, ['#5b247a', 0], ['#1bcedf', 1]), tags: ['bold', 'purple'] },
  {
    id: 'bg-lavender',
    name: 'Lavender',
    description: 'Soft lavender',
    background: gradient(135, ['#a18cd1', 0], ['#fbc2eb', 1]),
    tags: ['soft', 'pink', 'purple'],
  },
  {
    id: 'bg-graphite',
    name: 'Graphite',
    description: 'Premium grey gradient',
    background: gradient(135, ['#2c3e50', 0], ['#4ca1af', 1]),
    tags: ['premium', 'grey'],
  },
  { id: 'bg-video', name: 'Video BG', description: 'Use uploaded video as background', dynamic: 'video-bg', tags: ['video', 'dynamic'] },
  { id: 'bg-image', name: 'Image BG', description: 'Use uploaded image as background', dynamic: 'image-bg', tags: ['image', 'dynamic'] },
  { id: 'bg-adaptive', name: 'Adaptive', description: 'Gradient sampled from uploaded video', dynamic: 'adaptive', tags: ['smart', 'dynamic'] },
]

/** One preset per library photo, category by category, ids "lib-<category>-<index>". */
export function libraryBackgroundPresets(library: BackgroundLibrary): BackgroundPreset[] {
  return BACKGROUND_CATEGORIES.flatMap((category) =>
    library[category].map((photo, index) => ({
      id: `lib-${category}-${index}`,
      name: photo.title,
      description: `${category} · library`,
      background: {
        kind: 'effect',
        effect: { kind: 'image-bg', url: `/backgrounds/${category}/${photo.file}`, blur: 0, fit: 'cover' },
        seed: 0,
        baseColor: '#0a0a0a',
        opacity: 1,
      },
      tags: [category, 'library', 'image'],
    })),
  )
}
