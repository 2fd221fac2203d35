import type { BackgroundPreset } from '@/model/presets/backgrounds'

export type BackgroundPresetKind = 'static' | 'library' | 'dynamic'
export type PresetKindFilter = 'all' | BackgroundPresetKind

/** Photo categories offered while the kind filter is "library", in display order. */
export const PHOTO_CATEGORIES = ['all', 'abstract', 'gradient', 'liquid', 'geometric', 'minimal', 'nature', 'space', 'texture'] as const
export type PhotoCategory = (typeof PHOTO_CATEGORIES)[number]

export function presetKind(preset: BackgroundPreset): BackgroundPresetKind {
  if (preset.dynamic) return 'dynamic'
  const bg = preset.background
  if (bg?.kind === 'effect' && bg.effect.kind === 'image-bg' && bg.effect.url) return 'library'
  return 'static'
}

export type PresetKindCounts = Record<PresetKindFilter, number>

export function countPresetKinds(kinds: readonly BackgroundPresetKind[]): PresetKindCounts {
  const counts: PresetKindCounts = { all: kinds.length, static: 0, library: 0, dynamic: 0 }
  for (const kind of kinds) counts[kind]++
  return counts
}

export interface PresetFilter {
  kind: PresetKindFilter
  category: PhotoCategory
  search: string
}

/** Presets passing the filters, in table order; `kinds` is parallel to `presets`. */
export function filterPresets(presets: readonly BackgroundPreset[], kinds: readonly BackgroundPresetKind[], filter: PresetFilter): BackgroundPreset[] {
  const needle = filter.search.trim().toLowerCase()
  return presets.filter((preset, i) => {
    if (filter.kind !== 'all' && kinds[i] !== filter.kind) return false
    if (filter.kind === 'library' && filter.category !== 'all' && !(preset.tags ?? []).includes(filter.category)) return false
    if (!needle) return true
    return [preset.name, preset.description, ...(preset.tags ?? [])].join(' ').toLowerCase().includes(needle)
  })
}

const PHOTO_URL = /^\/backgrounds\/([^/]+)\/([^/]+?)(\.(?:jpe?g|png|webp))?$/i

/** The small copy of a library photo; other addresses are used as they are. */
export function thumbnailUrl(url: string): string {
  const m = PHOTO_URL.exec(url)
  if (!m) return url
  const [, category, file, ext] = m
  return `/backgrounds/${category}/_thumbs/${file}${ext ? '.jpg' : ''}`
}

/** "1.50s · 2.00s": a segment's start and length in seconds. */
export function segmentTimesText(startFrame: number, durationInFrames: number, fps: number): string {
  return `${(startFrame / fps).toFixed(2)}s · ${(durationInFrames / fps).toFixed(2)}s`
}
