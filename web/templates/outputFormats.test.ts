import { describe, expect, it } from 'vitest'
import { OUTPUT_FORMATS, PLATFORM_ORDER, findOutputFormat, outputFormatsByPlatform } from './outputFormats'

describe('findOutputFormat', () => {
  it.each([
    [1080, 1920, 'tiktok'],
    [1080, 1080, 'instagram-square'],
    [1920, 1080, 'x-landscape'],
    [1080, 1350, 'instagram-feed'],
    [886, 1920, 'appstore-portrait'],
    [1920, 886, 'appstore-landscape'],
    [1080, 1921, null],
    [1920, 1080.5, null],
  ])('%i × %i → %s', (w, h, id) => {
    expect(findOutputFormat(w, h)?.id ?? null).toBe(id)
  })
})

describe('OUTPUT_FORMATS', () => {
  it('hints name the exact size with a middle dot and a multiplication sign', () => {
    for (const f of OUTPUT_FORMATS) expect(f.hint.endsWith(` \u00b7 ${f.width}\u00d7${f.height}`)).toBe(true)
  })

  it('groups by platform in platform order, keeping table order', () => {
    const groups = outputFormatsByPlatform()
    expect([...groups.keys()]).toEqual(PLATFORM_ORDER)
    expect(groups.get('instagram')!.map((f) => f.id)).toEqual(['instagram-reel', 'instagram-feed', 'instagram-square'])
    expect(groups.get('youtube')!.map((f) => f.id)).toEqual(['youtube'])
    expect([...groups.values()].flat()).toHaveLength(OUTPUT_FORMATS.length)
  })
})
