// Every built-in block and template draws its first, middle and last frame through the render page
// without an error, and each of those frames shows more than one colour.
import { beforeAll, describe, expect, it } from 'vitest'
import { decodePng } from '../motion/png'
import { previewFrame } from '../../web/templates/previewFrame'
import { LIBRARY } from './library'
import { renderLibrary, type LibraryFrame } from './libraryRenderer'

/** Frames that are one colour by design: a wipe covering the canvas, the fades from and to black. */
const SINGLE_COLOUR_FRAMES: Record<string, number[]> = {
  'block color-wipe': [15],
  'template cinematic-trailer': [0, 659],
}

function distinctColours(png: Buffer, atLeast: number): number {
  const { data } = decodePng(png)
  const seen = new Set<number>()
  for (let i = 0; i < data.length && seen.size < atLeast; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2])
  return seen.size
}

describe('the built-in library through the render page', () => {
  const results = new Map<string, { frames: LibraryFrame[]; pageErrors: string[] }>()

  beforeAll(async () => {
    // read back at a quarter of the size: enough to tell colours apart
    const rendered = await renderLibrary(LIBRARY, { framesOf: (d) => [...new Set([0, previewFrame(d), d - 1])], scale: 0.25, pages: 3 })
    for (const [item, result] of rendered) results.set(`${item.kind} ${item.id}`, result)
  }, 900_000)

  it.each(LIBRARY.map((item) => [`${item.kind} ${item.id}`]))('%s', (key) => {
    const { frames, pageErrors } = results.get(key)!
    expect(pageErrors).toEqual([])
    expect(frames.map((f) => f.error).filter(Boolean)).toEqual([])
    for (const { frame, png } of frames) {
      const colours = distinctColours(png!, 2)
      if (SINGLE_COLOUR_FRAMES[key]?.includes(frame)) expect(colours, `frame ${frame}`).toBe(1)
      else expect(colours, `frame ${frame}`).toBeGreaterThan(1)
    }
  })
})
