import { describe, expect, it } from 'vitest'
import { clickEffectAt } from './clickEffectAt'
import { coverPosition } from './coverPosition'
import { CURSOR_HOTSPOTS, isDrawnCursorPreset } from './cursorHotspots'
import { CURSOR_PICTURES } from './cursorPictures'
import { cursorPositionAt } from './cursorPositionAt'
import { placeClicks, trackFrameAt, trackRateRatio } from './trackTime'

const samples = [
  { frame: 10, x: 100, y: 50 },
  { frame: 20, x: 200, y: 150 },
  { frame: 20, x: 900, y: 900 }, // a repeated frame must not divide by zero
  { frame: 40, x: 0, y: 0 },
]

describe('cursorPositionAt', () => {
  it.each<[string, number, { x: number; y: number }]>([
    ['before the first sample holds it', 0, { x: 100, y: 50 }],
    ['on the first sample', 10, { x: 100, y: 50 }],
    ['halfway between samples', 15, { x: 150, y: 100 }],
    ['a fractional source frame', 12.5, { x: 125, y: 75 }],
    ['after a repeated frame, from the last of the pair', 30, { x: 450, y: 450 }],
    ['after the last sample holds it', 99, { x: 0, y: 0 }],
  ])('%s', (_, s, expected) => {
    const p = cursorPositionAt(samples, s)!
    expect(p.x).toBeCloseTo(expected.x, 9)
    expect(p.y).toBeCloseTo(expected.y, 9)
  })

  it('has no position without samples', () => expect(cursorPositionAt([], 5)).toBeNull())

  it('a layer trimmed by 5 frames shows the sample of source frame 15 at local frame 10', () => {
    expect(cursorPositionAt(samples, trackFrameAt(10, 5, 1))!.x).toBe(150)
  })
})

describe('coverPosition', () => {
  it.each<[string, number[], [number, number]]>([
    ['landscape recording in a portrait project: centre stays centred', [960, 540, 1920, 1080, 1080, 1920], [50, 50]],
    ['landscape recording in a portrait project: cropped-away left edge', [0, 0, 1920, 1080, 1080, 1920], [(1080 - 1920 * (1920 / 1080)) / 2 / 1080 * 100, 0]],
    ['same aspect ratio is a plain fraction', [320, 90, 640, 360, 1280, 720], [50, 25]],
    ['no container: relative to the video', [160, 90, 640, 360, 0, 0], [25, 25]],
    ['zero recorded size does not divide by zero', [1, 1, 0, 0, 0, 0], [100, 100]],
  ])('%s', (_, [x, y, rw, rh, cw, ch], [left, top]) => {
    const r = coverPosition(x, y, rw, rh, cw, ch)
    expect(r.leftPct).toBeCloseTo(left, 6)
    expect(r.topPct).toBeCloseTo(top, 6)
  })

  it('puts points in the cropped-away part outside the box', () => {
    expect(coverPosition(10, 540, 1920, 1080, 1080, 1920).leftPct).toBeLessThan(0)
  })
})

describe('track time against project time', () => {
  it.each<[string, number | undefined, number, number]>([
    ['same rate', 30, 30, 1],
    ['60 fps track in a 30 fps project', 60, 30, 2],
    ['30 fps track exported at 60 fps', 30, 60, 0.5],
    ['missing track rate is taken to match', undefined, 30, 1],
    ['zero track rate is taken to match', 0, 30, 1],
  ])('%s', (_, trackFps, projectFps, ratio) => expect(trackRateRatio(trackFps, projectFps)).toBe(ratio))

  it('looks a 60 fps track up at twice the media frame', () => {
    expect(trackFrameAt(10, 5, trackRateRatio(60, 30))).toBe(30)
  })

  it('places clicks at their layer frame, dropping those before the trim and after the layer plus one effect', () => {
    const clicks = [
      { frame: 30, x: 0, y: 0, button: 0 }, // before the trim
      { frame: 100, x: 1, y: 1, button: 0 },
      { frame: 149, x: 2, y: 2, button: 2 }, // layer frame 109: inside 100 + 10
      { frame: 150, x: 3, y: 3, button: 1 }, // layer frame 110: too late
    ]
    expect(placeClicks(clicks, 40, 100, 10, 1).map((c) => [c.index, c.layerFrame])).toEqual([
      [1, 60],
      [2, 109],
    ])
  })

  it('places clicks of a 60 fps track at project frames of a 30 fps project', () => {
    const placed = placeClicks([{ frame: 201, x: 0, y: 0, button: 0 }], 40, 100, 10, trackRateRatio(60, 30))
    expect(placed.map((c) => c.layerFrame)).toEqual([61]) // 100.5 rounds up, less the trim
  })
})

describe('click effect', () => {
  it.each<[number, number, number, number]>([
    // t, duration, scale, opacity
    [0, 20, 0.2, 1],
    [10, 20, 0.2 + 1.5 * 0.875, 0.125],
    [20, 20, 1.7, 0],
    [30, 20, 1.7, 0],
    [1, 0, 1.7, 0], // a zero length is read as one frame
  ])('at frame %i of %i', (t, d, scale, opacity) => {
    const e = clickEffectAt(t, d)
    expect(e.scale).toBeCloseTo(scale, 9)
    expect(e.opacity).toBeCloseTo(opacity, 9)
  })
})

describe('cursor pictures', () => {
  it('every preset with a hotspot has a picture drawn in the current colour', () => {
    for (const preset of Object.keys(CURSOR_HOTSPOTS)) {
      expect(isDrawnCursorPreset(preset)).toBe(true)
      const svg = CURSOR_PICTURES[preset as keyof typeof CURSOR_PICTURES]
      expect(svg).toMatch(/^<svg width="100%" height="100%"/)
      expect(svg).toContain('currentColor')
    }
    expect(isDrawnCursorPreset('none')).toBe(false)
    expect(isDrawnCursorPreset('toString')).toBe(false)
  })

  it('macos-arrow at 24 px puts the picture 3.75 px left of and 2.25 px above the mouse point', () => {
    const h = CURSOR_HOTSPOTS['macos-arrow']
    expect([h.x * 24, h.y * 24]).toEqual([3.75, 2.25])
  })
})
