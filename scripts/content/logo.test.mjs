// The logo and the application icons drawn by scripts/content/logo.py.
import { readdirSync } from 'node:fs'
import { join } from 'node:path'
import { expect, it } from 'vitest'
import { pngInfo } from './test/images.mjs'

const root = join(import.meta.dirname, '..', '..')

it('the logo is a 1024 x 1024 8-bit RGBA PNG', () => {
  expect(pngInfo(join(root, 'public/images/logo.png'))).toEqual({ width: 1024, height: 1024, bitDepth: 8, colorType: 6 })
})

it('each application icon is a square RGBA PNG of the size in its name', () => {
  const icons = readdirSync(join(root, 'icons')).filter((f) => f.endsWith('.png'))
  expect(icons.length).toBeGreaterThan(0)
  for (const f of icons) {
    const size = Number(f.match(/^(\d+)x\1\.png$/)[1])
    expect(pngInfo(join(root, 'icons', f))).toEqual({ width: size, height: size, bitDepth: 8, colorType: 6 })
  }
})
