import { existsSync } from 'node:fs'
import { describe, expect, it } from 'vitest'
import type { Background, BackgroundSegment } from '@/model/project'
import { testProject } from '@/model/testing/fixtures'
import { cardPhotoUrl, withCardPhotos } from './cardPhotos'
import { GLOBAL_TEMPLATES } from './globalTemplates'

const photo = (url: string | undefined, assetId?: string): Background => ({
  kind: 'effect',
  effect: { kind: 'image-bg', url, assetId, blur: 0 },
  seed: 0,
  opacity: 1,
})
const segment = (background: Background): BackgroundSegment => ({ id: 's1', startFrame: 0, durationInFrames: 30, background, rampInFrames: 0, rampOutFrames: 0, easing: 'linear' })

describe('cardPhotoUrl', () => {
  it.each([
    ['/backgrounds/nature/canyon-glow.jpg', '/backgrounds/nature/_cards/canyon-glow.jpg'],
    ['/backgrounds/abstract/graphite-opal.jpg', '/backgrounds/abstract/_cards/graphite-opal.jpg'],
    // not library photos: a missing file, a thumbnail, a web address, an asset
    ['/backgrounds/nature/not-in-library.jpg', '/backgrounds/nature/not-in-library.jpg'],
    ['/backgrounds/nature/_thumbs/canyon-glow.jpg', '/backgrounds/nature/_thumbs/canyon-glow.jpg'],
    ['https://example.com/backgrounds/nature/canyon-glow.jpg', 'https://example.com/backgrounds/nature/canyon-glow.jpg'],
    ['blob:x', 'blob:x'],
  ])('%s → %s', (url, card) => {
    expect(cardPhotoUrl(url)).toBe(card)
  })
})

describe('withCardPhotos', () => {
  it('swaps library photos in the background and its segments, leaving everything else', () => {
    const project = testProject({
      background: photo('/backgrounds/nature/canyon-glow.jpg'),
      backgroundSegments: [segment(photo('/backgrounds/abstract/lagoon-prism.jpg')), segment({ kind: 'solid', color: '#123456' })],
    })
    const before = structuredClone(project)
    const card = withCardPhotos(project)
    expect(card.background).toEqual(photo('/backgrounds/nature/_cards/canyon-glow.jpg'))
    expect(card.backgroundSegments.map((s) => s.background)).toEqual([
      photo('/backgrounds/abstract/_cards/lagoon-prism.jpg'),
      { kind: 'solid', color: '#123456' },
    ])
    expect(card.backgroundSegments[1]).toBe(project.backgroundSegments[1])
    expect(card.layers).toBe(project.layers)
    expect(project).toEqual(before)
    expect(withCardPhotos(project)).toBe(card)
  })

  it.each([
    ['no photo', { kind: 'solid', color: '#000' } as Background],
    ['an asset photo', photo(undefined, 'a1')],
    ['a photo outside the library', photo('/images/logo.png')],
  ])('answers the same project for %s', (_, background) => {
    const project = testProject({ background, backgroundSegments: [segment(background)] })
    expect(withCardPhotos(project)).toBe(project)
  })

  it('has a card copy for every library photo a built-in template shows', () => {
    const urls = GLOBAL_TEMPLATES.flatMap(({ project }) => [project.background, ...project.backgroundSegments.map((s) => s.background)])
      .map((b) => (b.kind === 'effect' && b.effect.kind === 'image-bg' ? b.effect.url : undefined))
      .filter((url): url is string => url !== undefined && url !== cardPhotoUrl(url))
    expect(urls.length).toBeGreaterThan(0)
    // the copies are made by the content step of the build
    const dir = new URL('../../public', import.meta.url).pathname
    if (existsSync(`${dir}/backgrounds`)) for (const url of urls) expect(existsSync(dir + cardPhotoUrl(url)), url).toBe(true)
  })
})
