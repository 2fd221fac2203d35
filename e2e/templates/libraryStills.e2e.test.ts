// Stills of the built-in library through the render page: every template's card still (its middle
// frame) draws something over its background, and the sweep blocks move across their span.
import { beforeAll, describe, expect, it } from 'vitest'
import { decodePng } from '../motion/png'
import { previewFrame } from '../../web/templates/previewFrame'
import { LIBRARY, type LibraryItem } from './library'
import { renderLibrary } from './libraryRenderer'

const TEMPLATES = LIBRARY.filter((item) => item.kind === 'template')
const bareBackground = (item: LibraryItem): LibraryItem => ({ ...item, id: `${item.id}-background`, project: { ...item.project, layers: [] } })

/** The share of pixels where any channel differs by more than a rounding step. */
function changedShare(a: Buffer, b: Buffer): number {
  const [x, y] = [decodePng(a).data, decodePng(b).data]
  let changed = 0
  for (let i = 0; i < x.length; i += 4) {
    if (Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]), Math.abs(x[i + 2] - y[i + 2])) > 24) changed++
  }
  return changed / (x.length / 4)
}

describe('built-in template stills', () => {
  const stills = new Map<string, [still: Buffer, background: Buffer]>()

  beforeAll(async () => {
    const items = TEMPLATES.flatMap((item) => [item, bareBackground(item)])
    const rendered = await renderLibrary(items, { framesOf: (d) => [previewFrame(d)], scale: 0.25, pages: 3 })
    for (const item of TEMPLATES) {
      const [still, background] = [rendered.get(item)!, [...rendered].find(([k]) => k.id === `${item.id}-background`)![1]]
      expect([...still.pageErrors, ...background.pageErrors]).toEqual([])
      stills.set(item.id, [still.frames[0].png!, background.frames[0].png!])
    }
  }, 600_000)

  it.each(TEMPLATES.map((item) => [item.id]))('%s shows more than its background', (id) => {
    const [still, background] = stills.get(id)!
    expect(changedShare(still, background)).toBeGreaterThan(0.005)
  })
})

describe('sweep blocks', () => {
  const SWEEPS = LIBRARY.filter((item) => item.kind === 'block' && ['light-sweep', 'sweep-a', 'sweep-b', 'sweep-c'].includes(item.id))
  let rendered: Awaited<ReturnType<typeof renderLibrary>>

  beforeAll(async () => {
    rendered = await renderLibrary(SWEEPS, { framesOf: (d) => [0.35, 0.5, 0.65].map((f) => Math.round(d * f)), scale: 0.25, pages: 2 })
  }, 300_000)

  it.each(SWEEPS.map((item) => [item.id, item]))('%s draws its light somewhere else at each of three frames', (_, item) => {
    const { frames, pageErrors } = rendered.get(item)!
    expect(pageErrors).toEqual([])
    const [a, b, c] = frames.map((f) => f.png!)
    for (const [x, y] of [[a, b], [b, c], [a, c]]) expect(changedShare(x, y)).toBeGreaterThan(0.01)
  })
})
