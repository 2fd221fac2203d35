import { describe, expect, it } from 'vitest'
import {
  applyAspect,
  aspectLabel,
  canConfirm,
  clampSelection,
  createSelection,
  finishCreate,
  moveSelection,
  regionAspectOptions,
  resizeSelection,
  selectionLabel,
  readSelectorQuery,
  type HandleId,
  type Rect,
} from './regionGeometry'

const WINDOW = { width: 1000, height: 800 }
const rect = (x: number, y: number, width: number, height: number): Rect => ({ x, y, width, height })

describe('clampSelection', () => {
  it.each([
    ['inside stays', rect(10, 20, 100, 50), rect(10, 20, 100, 50)],
    ['past the right edge slides back', rect(950, 20, 100, 50), rect(900, 20, 100, 50)],
    ['negative origin slides in', rect(-5, -9, 100, 50), rect(0, 0, 100, 50)],
    ['larger than the window shrinks to it', rect(10, 10, 2000, 900), rect(0, 0, 1000, 800)],
    ['tiny grows to 8', rect(10, 10, 2, 0), rect(10, 10, 8, 8)],
  ])('%s', (_, input, expected) => expect(clampSelection(input, WINDOW)).toEqual(expected))
})

describe('create drag', () => {
  it.each<[string, number | null, { x: number; y: number }, Rect]>([
    ['free, down-right', null, { x: 400, y: 250 }, rect(100, 100, 300, 150)],
    ['free, up-left', null, { x: 40, y: 60 }, rect(40, 60, 60, 40)],
    ['1:1, +300/+100', 1, { x: 400, y: 200 }, rect(100, 100, 300, 300)],
    ['16:9 led by the height', 16 / 9, { x: 110, y: 190 }, rect(100, 100, 160, 90)],
    ['1:1 up-left follows the longer side', 1, { x: 0, y: 80 }, rect(0, 0, 100, 100)],
  ])('%s', (_, ratio, pointer, expected) => expect(createSelection({ x: 100, y: 100 }, pointer, ratio)).toEqual(expected))

  it('a click or a drag under 6 points leaves nothing', () => {
    expect(finishCreate(createSelection({ x: 5, y: 5 }, { x: 5, y: 5 }, null), WINDOW)).toBeNull()
    expect(finishCreate(createSelection({ x: 5, y: 5 }, { x: 200, y: 10 }, null), WINDOW)).toBeNull()
    expect(canConfirm(null)).toBe(false)
  })

  it('a ratio that carries the drag past the monitor is clamped on release', () => {
    const dragged = createSelection({ x: 900, y: 700 }, { x: 990, y: 760 }, 9 / 16)
    expect(dragged.y + dragged.height).toBeGreaterThan(WINDOW.height)
    const kept = finishCreate(dragged, WINDOW)!
    expect(kept.y + kept.height).toBeLessThanOrEqual(WINDOW.height)
    expect(kept.x + kept.width).toBeLessThanOrEqual(WINDOW.width)
  })
})

describe('applyAspect', () => {
  it('Free → 16:9 on 400×400 gives 400×225 around the same centre', () => {
    expect(applyAspect(rect(100, 100, 400, 400), 16 / 9, WINDOW)).toEqual(rect(100, 187.5, 400, 225))
  })
  it('a wide selection to 1:1 narrows around its centre', () => {
    expect(applyAspect(rect(0, 0, 400, 100), 1, WINDOW)).toEqual(rect(150, 0, 100, 100))
  })
})

describe('moveSelection', () => {
  it('stops at the window edge without changing size', () => {
    expect(moveSelection(rect(100, 100, 200, 100), { x: 150, y: 150 }, { x: 2000, y: -500 }, WINDOW)).toEqual(rect(800, 0, 200, 100))
  })
})

describe('resizeSelection', () => {
  const start = rect(100, 100, 200, 100)
  it.each<[string, HandleId, number | null, { x: number; y: number }, Rect]>([
    ['e', 'e', null, { x: 350, y: 0 }, rect(100, 100, 250, 100)],
    ['w past the right edge keeps 8 points at right − 8', 'w', null, { x: 900, y: 0 }, rect(292, 100, 8, 100)],
    ['n', 'n', null, { x: 0, y: 50 }, rect(100, 50, 200, 150)],
    ['s', 's', null, { x: 0, y: 260 }, rect(100, 100, 200, 160)],
    ['nw', 'nw', null, { x: 50, y: 80 }, rect(50, 80, 250, 120)],
    ['se', 'se', null, { x: 400, y: 300 }, rect(100, 100, 300, 200)],
    ['s with 2:1 widens around the centre', 's', 2, { x: 0, y: 250 }, rect(50, 100, 300, 150)],
    ['e with 2:1 grows the height around the centre', 'e', 2, { x: 400, y: 0 }, rect(100, 75, 300, 150)],
    ['se with 2:1 led by the width', 'se', 2, { x: 500, y: 210 }, rect(100, 100, 400, 200)],
    ['nw with 1:1 re-anchors on the opposite corner, then clamps', 'nw', 1, { x: 0, y: 60 }, rect(0, 0, 300, 300)],
  ])('%s', (_, handle, ratio, pointer, expected) => {
    expect(resizeSelection(handle, start, pointer, ratio, WINDOW)).toEqual(expected)
  })
})

describe('labels and options', () => {
  it.each([
    [9 / 16, '9:16'],
    [16 / 9, '16:9'],
    [1.005, '1:1'],
    [370 / 824, 'iPhone'],
    [2.35, '2.35'],
  ])('aspectLabel(%f) = %s', (ratio, label) => expect(aspectLabel(ratio)).toBe(label))

  it('labels a selection with its ratio', () => {
    expect(selectionLabel(rect(0, 0, 300, 300), 1)).toBe('300 × 300 · 1:1')
    expect(selectionLabel(rect(0, 0, 299.5, 120.4), null)).toBe('300 × 120')
    expect(selectionLabel(rect(0, 0, 370, 824), 370 / 824)).toMatch(/· iPhone$/)
  })

  it('offers "Device" only with a device aspect', () => {
    expect(regionAspectOptions(null).map((o) => o.id)).toEqual(['free', 'tiktok', 'square', 'landscape16', 'landscape43'])
    expect(regionAspectOptions(0.5).map((o) => o.label)).toEqual(['Free', 'Device', '9:16 · TikTok', '1:1', '16:9', '4:3'])
  })
})

describe('readSelectorQuery', () => {
  it.each([
    ['?i=1&name=HDMI-1&px=3840&py=0&pw=3840&ph=2160&sf=2&dev=0.449029', { index: 1, name: 'HDMI-1', originX: 1920, originY: 0, scaleFactor: 2, deviceAspect: 0.449029 }],
    ['?i=0&name=&px=x&py=&sf=0&dev=', { index: 0, name: '', originX: 0, originY: 0, scaleFactor: 1, deviceAspect: null }],
    ['?i=2&px=100&py=50&sf=abc&dev=-1', { index: 2, originX: 100, originY: 50, scaleFactor: 1, deviceAspect: null }],
  ])('%s', (search, expected) => expect(readSelectorQuery(search)).toMatchObject(expected))
})
