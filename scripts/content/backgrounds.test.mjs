// The background photo library: the committed manifest against the generator, and the generated
// files against the manifest (every photo and thumbnail when they are built, else a small sample).
import { execFileSync } from 'node:child_process'
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, describe, expect, it } from 'vitest'
import { BACKGROUND_LIBRARY } from '../../web/model/backgroundLibrary'
import { jpegInfo } from './test/images.mjs'

const root = join(import.meta.dirname, '..', '..')
const generator = join(import.meta.dirname, 'backgrounds.py')
const python = '/usr/bin/python3'

// category: [count, [min width, max width], [min height, max height]], in library order
const CATEGORIES = {
  abstract: [67, [1800, 8400], [2000, 6496]],
  gradient: [15, [2000, 7680], [2400, 6000]],
  liquid: [17, [1944, 6000], [2733, 6000]],
  geometric: [12, [2400, 7200], [1600, 6000]],
  minimal: [9, [2000, 7309], [1982, 8400]],
  nature: [8, [2976, 6016], [3000, 8000]],
  space: [2, [2000, 8192], [3000, 5464]],
  texture: [4, [4000, 6000], [2880, 6076]],
}

const photos = Object.entries(BACKGROUND_LIBRARY).flatMap(([category, list]) => list.map((p) => ({ category, ...p })))

describe('background manifest', () => {
  it('lists the categories in library order with their photo counts', () => {
    expect(Object.keys(BACKGROUND_LIBRARY)).toEqual(Object.keys(CATEGORIES))
    for (const [category, [count]] of Object.entries(CATEGORIES)) expect(BACKGROUND_LIBRARY[category]).toHaveLength(count)
    expect(photos).toHaveLength(134)
  })

  it('keeps each category in ascending order of lower-case ASCII file names', () => {
    for (const list of Object.values(BACKGROUND_LIBRARY)) {
      const names = list.map((p) => p.file)
      for (const n of names) expect(n).toMatch(/^[a-z0-9][a-z0-9-]*\.jpg$/)
      expect(names).toEqual([...names].sort())
      expect(new Set(names).size).toBe(names.length)
    }
  })

  it('gives every photo a title and a size inside its category range', () => {
    for (const p of photos) {
      const [, [w0, w1], [h0, h1]] = CATEGORIES[p.category]
      expect(p.title.trim(), p.file).not.toBe('')
      expect(p.width, p.file).toBeGreaterThanOrEqual(w0)
      expect(p.width, p.file).toBeLessThanOrEqual(w1)
      expect(p.height, p.file).toBeGreaterThanOrEqual(h0)
      expect(p.height, p.file).toBeLessThanOrEqual(h1)
    }
    expect(new Set(photos.map((p) => p.title)).size).toBe(photos.length)
  })

  it('is what the generator writes (the committed file is not stale)', () => {
    const dir = mkdtempSync(join(tmpdir(), 'bg-manifest-'))
    try {
      const out = join(dir, 'backgroundLibrary.ts')
      execFileSync(python, [generator, 'manifest', '--out', out])
      expect(readFileSync(out, 'utf8')).toBe(readFileSync(join(root, 'web/model/backgroundLibrary.ts'), 'utf8'))
    } finally {
      rmSync(dir, { recursive: true, force: true })
    }
  }, 60_000)
})

// The full library when the build has generated it; otherwise a few fast recipes generated here.
const built = join(root, 'public', 'backgrounds')
const complete = photos.every((p) => existsSync(join(built, p.category, '_thumbs', p.file)))
const sample = ['abstract/aqua-haze.jpg', 'minimal/peach-sun.jpg', 'gradient/coral-fade.jpg']
let photoDir = built
let checked = photos
if (!complete) {
  photoDir = mkdtempSync(join(tmpdir(), 'bg-photos-'))
  checked = photos.filter((p) => sample.includes(`${p.category}/${p.file}`))
}
afterAll(() => {
  if (!complete) rmSync(photoDir, { recursive: true, force: true })
})

describe(`background photos (${complete ? 'all generated' : 'sample'})`, () => {
  it('generates each listed photo as a progressive JPEG of the listed size, with a 320 x 320 progressive thumbnail', () => {
    if (!complete) {
      const only = checked.map((p) => p.file.replace(/\.jpg$/, ''))
      execFileSync(python, [generator, 'photos', '--out', photoDir, '--jobs', '2', '--only', ...only])
    }
    for (const p of checked) {
      const photo = jpegInfo(join(photoDir, p.category, p.file))
      expect(photo, p.file).toMatchObject({ progressive: true, width: p.width, height: p.height })
      const thumb = jpegInfo(join(photoDir, p.category, '_thumbs', p.file))
      expect(thumb, p.file).toMatchObject({ progressive: true, width: 320, height: 320 })
      // a picture, not a flat field: a flat 320 x 320 JPEG is a few hundred bytes
      expect(thumb.bytes, p.file).toBeGreaterThan(1500)
    }
  }, 120_000)

  it.runIf(complete)('holds no file that the manifest does not list', () => {
    for (const category of Object.keys(CATEGORIES)) {
      const listed = BACKGROUND_LIBRARY[category].map((p) => p.file).sort()
      expect(readdirSync(join(built, category)).filter((f) => f !== '_thumbs' && f !== '_cards').sort()).toEqual(listed)
      expect(readdirSync(join(built, category, '_thumbs')).sort()).toEqual(listed)
      expect(readdirSync(join(built, category, '_cards')).sort()).toEqual(listed)
    }
  })

  it.runIf(complete)('has a card-size copy of each photo: its shape, at most 1024 pixels on the long edge', () => {
    for (const p of photos) {
      const card = jpegInfo(join(built, p.category, '_cards', p.file))
      const scale = Math.min(1, 1024 / Math.max(p.width, p.height))
      expect([card.width, card.height], p.file).toEqual([Math.round(p.width * scale), Math.round(p.height * scale)])
    }
  })
})
