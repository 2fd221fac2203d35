import { describe, expect, it } from 'vitest'
import { boxRect, boxRotation, fitFrame, resizeBox, snapMove, textFontSize, textRotation, type HandleId, type SnapMoveInput } from './canvasGeometry'
import { selectionMiddleFrame } from './selectionSpan'
import type { Layer } from '@/model/project'

const portrait = { width: 1080, height: 1920 }
const move = (m: Partial<SnapMoveInput>): SnapMoveInput => ({ startX: 0, startY: 300, dx: 0, dy: 0, scale: 0.5, comp: portrait, others: [], free: false, ...m })

describe('snapMove', () => {
  it.each<[string, Partial<SnapMoveInput>, { x: number; y: number; guideX: number | null; guideY: number | null }]>([
    ['within 8 px of the centre snaps to 0 with the vertical guide', { startX: 100, dx: -48 }, { x: 0, y: 300, guideX: 0, guideY: null }],
    ['9 px away moves freely', { startX: 100, dx: -45.5 }, { x: 9, y: 300, guideX: null, guideY: null }],
    ['both centre lines', { startX: 5, startY: 5, dx: -2, dy: -3 }, { x: 0, y: 0, guideX: 0, guideY: 0 }],
    ['near −180 snaps to the left thirds line', { startX: -170, dx: -7 }, { x: -180, y: 300, guideX: -180, guideY: null }],
    ['the horizontal thirds line is H/6', { startY: 315, dy: 5 }, { x: 0, y: 320, guideX: 0, guideY: 320 }],
    ['another layer’s centre is a target', { startX: 400, dx: 3, others: [{ x: 410, y: -999 }] }, { x: 410, y: 300, guideX: 410, guideY: null }],
    ['the centre wins over a layer nearer by', { startX: 4, others: [{ x: 3, y: 0 }] }, { x: 0, y: 300, guideX: 0, guideY: null }],
    ['Alt moves freely with no guide', { startX: 3, startY: 2, free: true }, { x: 3, y: 2, guideX: null, guideY: null }],
  ])('%s', (_, input, expected) => {
    expect(snapMove(move(input))).toEqual(expected)
  })
})

describe('resizeBox', () => {
  const box = { x: 0, y: 0, width: 320, height: 200 }
  it.each<[string, HandleId, number, number, object]>([
    ['right edge 100 screen px at scale 0.5', 'r', 100, 0, { width: 520, height: 200, x: 100, y: 0 }],
    ['right edge far left stops at 20', 'r', -5000, 0, { width: 20, x: -150 }],
    ['top-left corner outwards', 'tl', -10, -20, { width: 340, height: 240, x: -10, y: -20 }],
    ['bottom edge ignores horizontal movement', 'b', 300, 10, { width: 320, height: 220, y: 10 }],
  ])('%s', (_, handle, dx, dy, expected) => {
    expect(resizeBox(box, handle, dx, dy, 0.5)).toMatchObject(expected)
  })
})

describe('rotation', () => {
  const c = { x: 0, y: 0 }
  it('points straight up at 0, right at 90, left at −90, down at −180', () => {
    expect([{ x: 0, y: -10 }, { x: 10, y: 0 }, { x: -10, y: 0 }, { x: 0, y: 10 }].map((p) => boxRotation(c, p, false))).toEqual([0, 90, -90, -180])
  })
  it('with Shift gives multiples of 15, and a full turn stays within −180..179', () => {
    const angles = Array.from({ length: 72 }, (_, i) => (i * 5 * Math.PI) / 180).map((a) => ({ x: Math.cos(a) * 50, y: Math.sin(a) * 50 }))
    const snapped = angles.map((p) => boxRotation(c, p, true))
    expect(snapped.every((a) => a % 15 === 0 && a >= -180 && a < 180)).toBe(true)
    const free = angles.map((p) => boxRotation(c, p, false))
    expect(Math.min(...free)).toBe(-180)
    expect(Math.max(...free)).toBe(175)
  })
  it('turns a text from its start angle by the pointer’s sweep', () => {
    expect(textRotation(170, c, { x: 10, y: 0 }, { x: 0, y: 10 }, false)).toBe(-100)
    expect(textRotation(0, c, { x: 10, y: 0 }, { x: 10, y: 2 }, true)).toBe(15)
  })
})

describe('textFontSize', () => {
  it.each<[string, 'tl' | 'tr' | 'bl' | 'br', number, number, number]>([
    ['outwards doubles', 'br', 100, 50, 96],
    ['never beyond 720', 'br', 10000, 10000, 720],
    ['inwards never below 8', 'br', -90, -45, 8],
    ['the top-left corner grows when dragged up-left', 'tl', -100, -50, 96],
  ])('%s', (_, handle, dx, dy, expected) => {
    expect(textFontSize(48, handle, 100, 50, dx, dy)).toBe(expected)
  })
})

describe('layout helpers', () => {
  it('places a box by its centre offset, as fractions of the composition', () => {
    expect(boxRect({ x: 0, y: 0, width: 540, height: 960 }, portrait)).toEqual({ left: 0.25, top: 0.25, width: 0.5, height: 0.5 })
  })
  it.each([
    [{ width: 1000, height: 1000 }, portrait, { width: 562.5, height: 1000 }],
    [{ width: 1000, height: 300 }, { width: 2000, height: 1000 }, { width: 600, height: 300 }],
    [{ width: 960, height: 1000 }, { width: 1920, height: 1080 }, { width: 960, height: 540 }],
  ])('fits %j around %j', (available, comp, expected) => {
    expect(fitFrame(available, comp)).toEqual(expected)
  })
})

describe('selectionMiddleFrame', () => {
  const layers = [
    { id: 't', type: 'text', startFrame: 30, durationInFrames: 120 },
    { id: 'd', type: 'device', startFrame: 100, durationInFrames: 300, cameraSegments: [{ id: 'cs', startFrame: 20, durationInFrames: 41 }] },
  ] as unknown as Layer[]
  it.each([
    ['a 120-frame layer from 30 → 90', 't', null, 90],
    ['a camera segment lies within its device', 't', 'cs', 141],
    ['the background moves nothing', '__background__', null, null],
    ['nothing selected', null, null, null],
  ])('%s', (_, layer, segment, expected) => {
    expect(selectionMiddleFrame(layers, layer, segment)).toBe(expected)
  })
})
