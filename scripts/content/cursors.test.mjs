// The cursor shapes served under /cursors: geometry, outline widths and the colour contract.
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { describe, expect, it } from 'vitest'
import { cursorSvg } from './cursors.mjs'

const dir = join(import.meta.dirname, '..', '..', 'public', 'cursors')
const read = (preset) => readFileSync(join(dir, `${preset}.svg`), 'utf8')

/** The attributes of every element named `tag`, in document order. */
function elements(svg, tag) {
  return [...svg.matchAll(new RegExp(`<${tag}\\b([^>]*?)/?>`, 'g'))].map((m) =>
    Object.fromEntries([...m[1].matchAll(/([\w-]+)="([^"]*)"/g)].map((a) => [a[1], a[2]])),
  )
}

const PATHS = [
  ['macos-arrow', 'M5 3 L5 24 L11 19 L14.5 27 L18 25.5 L14.5 17.5 L23 17.5 Z', '1.4'],
  ['macos-pointer', 'M13 3 v13 l-3 -2 l-2 2 l6 9 a3 3 0 0 0 3 2 h3 a5 5 0 0 0 5 -5 v-6 a1.5 1.5 0 0 0 -3 0 v-1 a1.5 1.5 0 0 0 -3 0 v-1 a1.5 1.5 0 0 0 -3 0 V3 a1.5 1.5 0 0 0 -3 0 z', '1.4'],
  ['system-arrow', 'M6 4 L26 16 L17 18 L22 28 L18 30 L13 20 L6 26 Z', '1.2'],
  ['system-pointer', 'M14 4 v14 l-4 -3 l-2 2 l6 9 v0 a4 4 0 0 0 4 2 h2 a6 6 0 0 0 6 -6 v-7 a2 2 0 0 0 -4 0 v-1 a2 2 0 0 0 -4 0 v-1 a2 2 0 0 0 -4 0 V4 a2 2 0 0 0 -4 0 z', '1.2'],
  ['win-arrow', 'M4 2 L4 26 L10 20 L14 28 L18 26 L14 18 L22 18 Z', '1.4'],
]

describe('cursor shapes', () => {
  it.each([...PATHS.map((p) => p[0]), 'dot', 'ring'])('%s has the 32-unit view box and no fill of its own', (preset) => {
    const svg = read(preset)
    expect(svg).toBe(cursorSvg(preset))
    const [root] = elements(svg, 'svg')
    expect(root.viewBox).toBe('0 0 32 32')
    expect(root.fill ?? 'none').toBe('none')
  })

  it.each(PATHS)('%s is the given outline, filled with the current colour and outlined in black', (preset, d, width) => {
    const [path, ...more] = elements(read(preset), 'path')
    expect(more).toEqual([])
    expect(path).toMatchObject({ d, fill: 'currentColor', stroke: '#000', 'stroke-width': width, 'stroke-linejoin': 'round' })
  })

  it('dot is a filled circle of radius 6 with a half-transparent outline', () => {
    expect(elements(read('dot'), 'circle')).toEqual([
      expect.objectContaining({ cx: '16', cy: '16', r: '6', fill: 'currentColor', stroke: '#000', 'stroke-opacity': '0.5', 'stroke-width': '1.4' }),
    ])
  })

  it('ring is a wide current-colour stroke under a thin black one, both unfilled', () => {
    expect(elements(read('ring'), 'circle')).toEqual([
      expect.objectContaining({ cx: '16', cy: '16', r: '9', fill: 'none', stroke: 'currentColor', 'stroke-width': '3' }),
      expect.objectContaining({ cx: '16', cy: '16', r: '9', fill: 'none', stroke: '#000', 'stroke-opacity': '0.6', 'stroke-width': '0.8' }),
    ])
  })
})
