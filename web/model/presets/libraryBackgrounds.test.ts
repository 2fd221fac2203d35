import { describe, expect, it } from 'vitest'
import { BACKGROUND_CATEGORIES } from '../backgroundLibraryTypes'
import { BACKGROUND_PRESETS, LIBRARY_BACKGROUND_PRESETS } from './libraryBackgrounds'

describe('built-in photo library presets', () => {
  it('has 134 photos after the 15 built-ins, numbered within each category', () => {
    expect(LIBRARY_BACKGROUND_PRESETS).toHaveLength(134)
    expect(BACKGROUND_PRESETS).toHaveLength(149)
    expect(BACKGROUND_PRESETS[15].id).toBe('lib-abstract-0')
    const expectedIds = Object.entries({ abstract: 67, gradient: 15, liquid: 17, geometric: 12, minimal: 9, nature: 8, space: 2, texture: 4 }).flatMap(
      ([category, count]) => Array.from({ length: count }, (_, i) => `lib-${category}-${i}`),
    )
    expect(LIBRARY_BACKGROUND_PRESETS.map((p) => p.id)).toEqual(expectedIds)
  })

  it('points every preset at its own library photo, in file-name order', () => {
    const urls = LIBRARY_BACKGROUND_PRESETS.map((p) => (p.background?.kind === 'effect' && p.background.effect.kind === 'image-bg' ? (p.background.effect.url ?? '') : ''))
    expect(new Set(urls).size).toBe(134)
    for (const category of BACKGROUND_CATEGORIES) {
      const files = urls.filter((u) => u.startsWith(`/backgrounds/${category}/`))
      expect(files).toEqual([...files].sort())
    }
    for (const p of LIBRARY_BACKGROUND_PRESETS) expect(p.name.length).toBeGreaterThan(0)
  })
})
