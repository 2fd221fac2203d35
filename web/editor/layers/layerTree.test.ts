import { describe, expect, it } from 'vitest'
import { newTextLayer, newVideoLayer } from '@/model/layerDefaults'
import type { Layer } from '@/model/project'
import { testCameraSegment, testDevice, testProject } from '@/model/testing/fixtures'
import { buildLayerTree, dropPosition, reorderedLayerIds, rootDisplayIndex, treeLayersKeeper, type TreeRow } from './layerTree'

const text = (id: string, over: Partial<Layer> = {}) => ({ ...newTextLayer({ id, fps: 30 }), name: id, ...over }) as Layer
const video = (id: string) => ({ ...newVideoLayer({ id, assetId: 'a', name: id, durationInFrames: 30 }) }) as Layer
const shape = (rows: TreeRow[]) => rows.map((r) => `${'  '.repeat(r.depth)}${r.kind === 'layer' ? r.layer.name : r.kind}`)
const all = () => true

describe('buildLayerTree', () => {
  it('lists the background, then root layers front-most first', () => {
    const rows = buildLayerTree(testProject({ layers: [text('A'), text('B'), text('C')] }), all)
    expect(shape(rows)).toEqual(['background', 'C', 'B', 'A'])
  })

  it('nests a device’s children in list order, then its camera segments by start', () => {
    const device = testDevice({
      name: 'D',
      videoLayerIds: ['V'],
      cameraSegments: [testCameraSegment({ id: 's2', startFrame: 50 }), testCameraSegment({ id: 's1', startFrame: 0 })],
    })
    const layers = [text('T', { parentLayerId: 'dev' }), video('V'), device, text('X', { parentLayerId: 'gone' })]
    const rows = buildLayerTree(testProject({ layers }), all)
    expect(shape(rows)).toEqual(['background', 'X', 'D', '  T', '  V', '  camera-segment', '  camera-segment'])
    expect(rows.filter((r) => r.kind === 'camera-segment').map((r) => r.id)).toEqual(['s1', 's2'])
    // collapsed device hides its children
    expect(shape(buildLayerTree(testProject({ layers }), (id) => id !== 'dev'))).toEqual(['background', 'X', 'D'])
  })

  it('shows background segments sorted under an expanded background', () => {
    const seg = (id: string, startFrame: number) => ({ id, startFrame, durationInFrames: 60, background: { kind: 'none' as const }, rampInFrames: 0, rampOutFrames: 0, easing: 'linear' as const })
    const rows = buildLayerTree(testProject({ backgroundSegments: [seg('b', 90), seg('a', 10)] }), all)
    expect(rows.map((r) => r.id)).toEqual(['__background__', 'a', 'b'])
    expect(rows[0]).toMatchObject({ segmentCount: 2, expandable: true })
  })

  it('shows layers whose parents loop at the root, with what hangs below them', () => {
    const layers = [text('A', { parentLayerId: 'B' }), text('B', { parentLayerId: 'A' }), text('C', { parentLayerId: 'A' }), text('S', { parentLayerId: 'S' })]
    expect(shape(buildLayerTree(testProject({ layers }), all))).toEqual(['background', 'S', 'B', 'A', '  C'])
  })
})

describe('reordering roots', () => {
  it.each<[string, Layer[], number, number, string[]]>([
    ['A above C', [text('A'), text('B'), text('C')], 2, 0, ['B', 'C', 'A']],
    ['C below A', [text('A'), text('B'), text('C')], 0, 3, ['C', 'A', 'B']],
    ['dropped on itself', [text('A'), text('B'), text('C')], 1, 1, ['A', 'B', 'C']],
    ['children keep their slots', [text('A'), text('K', { parentLayerId: 'A' }), text('B'), text('C')], 0, 3, ['C', 'K', 'A', 'B']],
  ])('%s', (_, layers, from, to, expected) => {
    expect(reorderedLayerIds(layers, from, to)).toEqual(expected)
  })

  it('places a root among the root rows as the tree shows them, front-most first', () => {
    const layers = [text('A'), text('K', { parentLayerId: 'A' }), text('B'), text('C')]
    const rootRows = buildLayerTree(testProject({ layers }), all).filter((r) => r.kind === 'layer' && r.depth === 0)
    expect(['A', 'B', 'C', 'K', 'X'].map((id) => rootDisplayIndex(layers, id))).toEqual([2, 1, 0, -1, -1])
    expect(rootRows.map((r) => r.id)).toEqual(['C', 'B', 'A'])
  })

  it('finds the drop position from row spans', () => {
    const spans = [
      { top: 0, bottom: 20 },
      { top: 20, bottom: 40 },
      { top: 60, bottom: 80 },
    ]
    expect([-5, 10, 25, 50, 90].map((y) => dropPosition(spans, y))).toEqual([0, 0, 1, 2, 3])
  })
})

describe('treeLayersKeeper', () => {
  const a = text('a', { startFrame: 0, durationInFrames: 60 })
  const b = text('b', { startFrame: 30, durationInFrames: 60 })
  it.each<[string, Layer[], boolean]>([
    ['a move', [{ ...a, startFrame: 12 }, b], true],
    ['a trim', [a, { ...b, startFrame: 40, durationInFrames: 50 }], true],
    ['a rename', [{ ...a, name: 'a2' }, b], false],
    ['a lock', [a, { ...b, locked: true }], false],
    ['a reorder', [b, a], false],
    ['a removal', [a], false],
  ])('after %s hands back the list it gave before: %s', (_, next, kept) => {
    const keep = treeLayersKeeper()
    const first = [a, b]
    expect(keep(first)).toBe(first)
    expect(keep(next)).toBe(kept ? first : next)
  })
})
