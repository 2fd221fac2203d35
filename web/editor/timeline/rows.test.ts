import { describe, expect, it } from 'vitest'
import { newTextLayer, newVideoLayer } from '@/model/layerDefaults'
import type { BackgroundSegment, Layer } from '@/model/project'
import { testCameraSegment, testDevice } from '@/model/testing/fixtures'
import { backgroundLaneTitle, buildTimelineRows, draggedRowHeight, layerRowHeight, packLanes, reorderedIds, segmentLaneTitle, type TimelineRow } from './rows'

const bg = (id: string, startFrame: number, durationInFrames: number, label?: string) =>
  ({ id, startFrame, durationInFrames, label, background: { kind: 'none' }, rampInFrames: 0, rampOutFrames: 0, easing: 'linear' }) as BackgroundSegment
const text = (id: string, over: Partial<Layer> = {}) => ({ ...newTextLayer({ id, fps: 60 }), ...over }) as Layer
const video = (id: string, startFrame: number) => ({ ...newVideoLayer({ id, assetId: 'a', name: id, durationInFrames: 60 }), startFrame })

const describeRow = (row: TimelineRow) => {
  switch (row.kind) {
    case 'bg-lane':
      return backgroundLaneTitle(row)
    case 'layer':
      return `${row.nested ? '↳ ' : ''}${row.layer.id}`
    case 'device-video-lane':
      return `Videos · ${row.videos.map((v) => v.id).join(',')}`
    case 'segment-lane':
      return segmentLaneTitle(row)
  }
}

describe('packLanes', () => {
  it('shares a lane between touching segments and opens one for an overlap', () => {
    const lanes = packLanes([bg('b', 60, 60), bg('a', 0, 60), bg('c', 30, 60)])
    expect(lanes.map((l) => l.map((s) => s.id))).toEqual([['a', 'b'], ['c']])
  })
})

describe('buildTimelineRows', () => {
  it('nests a device’s videos, other children and camera lanes under it, after the background lanes', () => {
    const device = testDevice({
      videoLayerIds: ['v2', 'v1'],
      cameraSegments: [testCameraSegment({ id: 's1', startFrame: 0, durationInFrames: 10 }), testCameraSegment({ id: 's2', startFrame: 10, durationInFrames: 10 }), testCameraSegment({ id: 's3', startFrame: 30, durationInFrames: 5 })],
    })
    const layers: Layer[] = [video('v2', 50), device, text('t', { parentLayerId: 'dev' }), video('v1', 0), text('top')]
    const rows = buildTimelineRows(layers, [bg('a', 0, 60), bg('b', 60, 60), bg('c', 30, 60, 'Sunset')])
    expect(rows.map(describeRow)).toEqual(['Background · lane 1 · 2', 'Sunset · lane 2 · 1', 'dev', 'Videos · v1,v2', '↳ t', 'Effects · 3', 'top'])

    const collapsed = buildTimelineRows([{ ...device, collapsed: true }, ...layers.filter((l) => l.id !== 'dev')], [])
    expect(collapsed.map(describeRow)).toEqual(['dev', 'top'])
  })

  it('shows a layer whose parent is missing at the top level, and numbers camera lanes', () => {
    const device = testDevice({ cameraSegments: [testCameraSegment({ id: 's1', label: 'Zoom in', durationInFrames: 50 }), testCameraSegment({ id: 's2', startFrame: 50, durationInFrames: 10 }), testCameraSegment({ id: 's3', startFrame: 55, durationInFrames: 10 })] })
    const rows = buildTimelineRows([device, text('orphan', { parentLayerId: 'gone' })], [])
    expect(rows.map(describeRow)).toEqual(['dev', 'Effects · lane 1 · 2', 'zoom', 'orphan'])
  })

  it('gives every layer of a parent loop, and what hangs below it, a row', () => {
    const layers = [testDevice(), text('t', { parentLayerId: 'dev' }), text('a', { parentLayerId: 'b' }), text('b', { parentLayerId: 'a' }), text('c', { parentLayerId: 'a' })]
    expect(buildTimelineRows(layers, []).map(describeRow)).toEqual(['dev', '↳ t', 'a', 'b', 'c'])
  })
})

describe('row heights', () => {
  it.each([
    [{ rowHeight: 500 }, 160],
    [{ rowHeight: 10 }, 28],
    [{}, 44],
    [{ collapsed: true, rowHeight: 90 }, 22],
  ])('text row %o is %i px', (over, height) => {
    expect(layerRowHeight(text('t', over))).toBe(height)
  })

  it('keeps a collapsed device at its own height and bounds the grip drag', () => {
    expect(layerRowHeight(testDevice({ collapsed: true, rowHeight: 90 }))).toBe(90)
    expect(draggedRowHeight(44, -100)).toBe(28)
    expect(draggedRowHeight(44, 10.4)).toBe(54)
  })
})

describe('reorderedIds', () => {
  it.each([
    ['C', 'A', false, ['C', 'A', 'B']],
    ['A', 'C', true, ['B', 'C', 'A']],
    ['A', 'B', false, ['A', 'B', 'C']],
    ['B', 'A', true, ['A', 'B', 'C']],
  ])('drops %s %s %s', (dragged, target, below, order) => {
    expect(reorderedIds(['A', 'B', 'C'], dragged, target, below)).toEqual(order)
  })
})
