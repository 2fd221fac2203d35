import { describe, expect, it } from 'vitest'
import { assetExtension, isSafeExt, isSafeId } from './ids'
import { assetFile, blockFile, projectDir } from './paths'

describe('assetExtension', () => {
  it.each([
    ['clip.MOV', 'video/quicktime', 'mov'],
    ['clip', 'video/webm', 'webm'],
    ['clip', 'video/quicktime', 'mp4'],
    ['song.', 'application/octet-stream', 'bin'],
    ['a.abcdefghi', 'audio/wav', 'wav'],
    ['a.abcdefghi', 'audio/', 'mp3'],
    ['image', 'image/', 'png'],
    ['shot', 'image/svg+xml', 'png'],
    ['archive.tar.gz', 'application/gzip', 'gz'],
    ['../../evil', 'video/../../x', 'mp4'],
  ])('%s (%s) → %s', (name, mime, ext) => {
    expect(assetExtension(name, mime)).toBe(ext)
  })
})

describe('path parts', () => {
  it.each(['..', '.', '', 'a/b', 'a\\b', 'ok id', '%2e%2e', 'x\0'])('refuses the id %j', (id) => {
    expect(isSafeId(id)).toBe(false)
    expect(() => projectDir(id)).toThrow(/invalid project id/)
    expect(() => blockFile(id)).toThrow(/invalid block id/)
    expect(() => assetFile('p', id, 'mp4')).toThrow(/invalid asset id/)
  })

  it('accepts generated ids and plain extensions', () => {
    expect(isSafeId('k2j4h5g6lq0x1y2z')).toBe(true)
    expect(isSafeId('123e4567-e89b-42d3-a456-426614174000')).toBe(true)
    expect(assetFile('p1', 'a1', 'mp4')).toBe('projects/p1/assets/a1.mp4')
    expect(isSafeExt('MP4')).toBe(false)
    expect(isSafeExt('quicktime')).toBe(false)
    expect(() => assetFile('p1', 'a1', '../x')).toThrow(/invalid asset extension/)
  })
})
