import { describe, expect, it } from 'vitest'
import { BACKGROUND_PRESETS } from '@/model/presets/libraryBackgrounds'
import { countPresetKinds, filterPresets, presetKind, segmentTimesText, thumbnailUrl, type PresetFilter } from './presetFilter'

const kinds = BACKGROUND_PRESETS.map(presetKind)
const names = (filter: Partial<PresetFilter>) =>
  filterPresets(BACKGROUND_PRESETS, kinds, { kind: 'all', category: 'all', search: '', ...filter }).map((p) => p.name)

describe('background preset picker filters', () => {
  it('counts the shipped presets by kind', () => {
    expect(countPresetKinds(kinds)).toEqual({ all: 149, static: 12, library: 134, dynamic: 3 })
  })

  it.each<[Partial<PresetFilter>, (result: string[]) => void]>([
    [{ search: 'video' }, (r) => expect(r).toEqual(['Video BG', 'Adaptive'])],
    [{ search: '  VIDEO ' }, (r) => expect(r).toEqual(['Video BG', 'Adaptive'])],
    [{ kind: 'static', search: 'library' }, (r) => expect(r).toEqual([])],
    [{ kind: 'library', category: 'space' }, (r) => expect(r).toHaveLength(2)],
    // the category applies to the library kind only
    [{ kind: 'static', category: 'space' }, (r) => expect(r).toHaveLength(12)],
  ])('%o', (filter, check) => check(names(filter)))

  it('searches photos by category tag', () => {
    const space = filterPresets(BACKGROUND_PRESETS, kinds, { kind: 'all', category: 'all', search: 'space' })
    expect(space.length).toBeGreaterThanOrEqual(2)
    expect(space.filter((p) => presetKind(p) === 'library').every((p) => p.tags?.includes('space'))).toBe(true)
  })
})

describe('thumbnailUrl', () => {
  it.each([
    ['/backgrounds/space/orbit-rise.jpg', '/backgrounds/space/_thumbs/orbit-rise.jpg'],
    ['/backgrounds/nature/Lake.PNG', '/backgrounds/nature/_thumbs/Lake.jpg'],
    ['/backgrounds/nature/a.b.webp', '/backgrounds/nature/_thumbs/a.b.jpg'],
    ['/backgrounds/nature/anim.gif', '/backgrounds/nature/_thumbs/anim.gif'],
    ['/images/x.png', '/images/x.png'],
    ['https://example.com/backgrounds/a/b.jpg', 'https://example.com/backgrounds/a/b.jpg'],
  ])('%s', (url, thumb) => expect(thumbnailUrl(url)).toBe(thumb))
})

it('writes segment times in seconds', () => {
  expect(segmentTimesText(45, 60, 30)).toBe('1.50s · 2.00s')
})
