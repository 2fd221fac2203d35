import { describe, expect, it } from 'vitest'
import { testCameraSegment } from '@/model/testing/fixtures'
import {
  AUTO_CAMERA_INTENSITIES,
  autoCameraTimings,
  clusterClicks,
  generateAutoCamera,
  mergeOverlappingSegments,
  meanFocus,
  type AutoCameraInput,
  type AutoCameraIntensity,
  type FocusSample,
} from './autoCamera'

const ALL_ON = { zoomClicks: true, followCursor: true, tilt: true, introOutro: true }

function input(over: Partial<AutoCameraInput> = {}): AutoCameraInput {
  return {
    durationInFrames: 600,
    fps: 60,
    base: { mockup: 'macbook-pro' },
    clicks: [],
    samples: [],
    intensity: 'balanced',
    options: ALL_ON,
    ...over,
  }
}

const click = (frame: number, fx = 0.5, fy = 0.5): FocusSample => ({ frame, fx, fy })
const span = (s: { startFrame: number; durationInFrames: number }) => [s.startFrame, s.durationInFrames]

describe('autoCameraTimings', () => {
  it.each<[number, AutoCameraIntensity, number[]]>([
    [24, 'subtle', [13, 10, 22, 24]],
    [24, 'balanced', [9, 10, 17, 24]],
    [24, 'dynamic', [6, 10, 13, 24]],
    [30, 'subtle', [16, 12, 27, 30]],
    [30, 'balanced', [11, 12, 21, 30]],
    [30, 'dynamic', [7, 12, 17, 30]],
    [60, 'subtle', [32, 24, 54, 60]],
    [60, 'balanced', [22, 24, 42, 60]],
    [60, 'dynamic', [14, 24, 33, 60]],
  ])('%i fps %s: ramp / hold / gap / shortest follow', (fps, intensity, expected) => {
    const t = autoCameraTimings(AUTO_CAMERA_INTENSITIES[intensity], fps)
    expect([t.ramp, t.hold, t.clusterGap, t.shortestFollow]).toEqual(expected)
  })

  it('keeps a ramp of at least two frames at very low rates', () => {
    expect(autoCameraTimings(AUTO_CAMERA_INTENSITIES.dynamic, 5).ramp).toBe(2)
  })
})

describe('generateAutoCamera close-ups', () => {
  it('builds one close-up per click with the intensity zoom and scaled ramps', () => {
    const { segments } = generateAutoCamera(input({ clicks: [click(100, 0.5, 0.5)] }))
    expect(segments).toHaveLength(1)
    expect(segments[0]).toMatchObject({
      category: 'closeup',
      startFrame: 78,
      durationInFrames: 68,
      zoom: 1.7,
      rampInFrames: 22,
      rampOutFrames: 22,
      easing: 'easeInOut',
      label: 'Auto zoom',
      focusX: 0.5,
      focusY: 0.5,
    })
    expect(segments[0].tiltZ).toBeUndefined()
    expect(segments[0].parallax).toBeUndefined()
  })

  it.each<[string, number, number, number[]]>([
    ['clamped at the layer start, keeping its ramp-in', 600, 5, [0, 51]],
    ['at least two ramps and a frame, past the layer end', 300, 295, [273, 45]],
    ['on the last frame of a one-frame layer', 1, 0, [0, 45]],
  ])('a click %s', (_, duration, frame, expected) => {
    const { segments } = generateAutoCamera(input({ durationInFrames: duration, clicks: [click(frame)] }))
    expect(segments.map(span)).toEqual([expected])
    expect(segments[0].rampInFrames).toBe(22)
  })

  it.each<[string, AutoCameraIntensity, number, number[][]]>([
    ['42 frames apart form one cluster', 'balanced', 42, [[78, 110]]],
    ['43 frames apart overlap and merge', 'balanced', 43, [[78, 111]]],
    ['apart enough stay two close-ups', 'balanced', 200, [[78, 68], [278, 68]]],
    ['dynamic: 34 frames apart are two clusters, merged', 'dynamic', 34, [[86, 86]]],
  ])('two clicks %s', (_, intensity, gap, expected) => {
    const { segments } = generateAutoCamera(
      input({ intensity, options: { ...ALL_ON, followCursor: false }, clicks: [click(100 + gap, 0.9, 0.9), click(100, 0.1, 0.1)] }),
    )
    expect(segments.map(span)).toEqual(expected)
  })

  it('averages the focus of merged close-ups pairwise and of a cluster by its running mean', () => {
    const merged = generateAutoCamera(input({ options: { ...ALL_ON, followCursor: false }, clicks: [click(100, 0.2, 0.2), click(143, 0.8, 0.6)] }))
    expect(merged.segments[0]).toMatchObject({ focusX: 0.5, focusY: 0.4 })
    const cluster = clusterClicks([click(0, 0), click(10, 0.3), click(20, 0.9)], 42)
    expect(cluster).toEqual([{ start: 0, end: 20, fx: expect.closeTo(0.4, 10), fy: 0.5, n: 3 }])
  })

  it('tilts towards the action and clamps focus and tilt', () => {
    const [low] = generateAutoCamera(input({ clicks: [click(100, 0.75, 1)] })).segments
    expect(low.tiltX).toBeCloseTo(-3)
    expect(low.tiltY).toBeCloseTo(1.5)
    const [outside] = generateAutoCamera(input({ intensity: 'dynamic', clicks: [click(100, 1.6, 0.5)] })).segments
    expect(outside.focusX).toBe(1)
    expect(outside.tiltY).toBe(8)
    const [flat] = generateAutoCamera(input({ options: { ...ALL_ON, tilt: false }, clicks: [click(100, 0.9, 0.9)] })).segments
    expect('tiltX' in flat || 'tiltY' in flat).toBe(false)
  })

  it('gives every segment a fresh id and ignores clicks with zoomClicks off', () => {
    const { segments } = generateAutoCamera(input({ clicks: [click(100), click(400)], options: { ...ALL_ON, followCursor: false } }))
    expect(new Set(segments.map((s) => s.id)).size).toBe(2)
    expect(generateAutoCamera(input({ clicks: [click(100)], options: { ...ALL_ON, zoomClicks: false } })).segments).toEqual([])
  })
})

describe('clusterClicks', () => {
  it.each<[string, number[], number, number[][]]>([
    ['compares with the cluster end, not its start', [0, 40, 80, 120], 42, [[0, 120]]],
    ['sorts unordered clicks first', [300, 0, 10], 42, [[0, 10], [300, 300]]],
    ['keeps a click on the same frame in one cluster', [5, 5], 0, [[5, 5]]],
    ['splits at a gap one frame too long', [0, 43], 42, [[0, 0], [43, 43]]],
  ])('%s', (_, frames, gap, expected) => {
    expect(clusterClicks(frames.map((f) => click(f)), gap).map((c) => [c.start, c.end])).toEqual(expected)
  })
})

describe('mergeOverlappingSegments', () => {
  const seg = (id: string, start: number, length: number, over = {}) =>
    testCameraSegment({ id, startFrame: start, durationInFrames: length, ...over })

  it('keeps touching segments apart and folds overlapping ones into the first', () => {
    const merged = mergeOverlappingSegments([seg('b', 100, 50), seg('a', 0, 100), seg('c', 120, 100, { zoom: 2 })])
    expect(merged.map((s) => [s.id, s.startFrame, s.durationInFrames, s.zoom])).toEqual([
      ['a', 0, 100, 1],
      ['b', 100, 120, 2],
    ])
  })

  it('halves focus and tilt pairwise, so the third of a run counts for one half', () => {
    const merged = mergeOverlappingSegments([
      seg('a', 0, 100, { focusX: 0, tiltX: 4 }),
      seg('b', 10, 100, { focusX: 0.4 }),
      seg('c', 20, 100, { focusX: 1, tiltX: 2, tiltY: 6 }),
    ])
    expect(merged).toHaveLength(1)
    expect(merged[0]).toMatchObject({ id: 'a', focusX: 0.6, tiltX: 3, tiltY: 3, durationInFrames: 120 })
  })

  it('does not change its input', () => {
    const first = seg('a', 0, 100)
    mergeOverlappingSegments([first, seg('b', 50, 100)])
    expect(first.durationInFrames).toBe(100)
  })
})

describe('generateAutoCamera follow segments', () => {
  const samples = (frames: number[], fx = 0.7, fy = 0.3) => frames.map((frame) => ({ frame, fx, fy }))

  it('covers the whole device with one follow segment when there are samples but no clicks', () => {
    const { segments } = generateAutoCamera(input({ samples: samples([10, 500]) }))
    expect(segments).toHaveLength(1)
    expect(segments[0]).toMatchObject({ category: 'zoom', label: 'Auto follow', startFrame: 0, durationInFrames: 600, zoom: 1.18, focusX: 0.7, focusY: 0.3 })
  })

  it.each<[string, number, number[], number]>([
    ['a gap of exactly one second gets one', 60, [180], 1],
    ['a gap one frame shorter gets none', 59, [180], 0],
    ['a gap without samples gets none', 60, [], 0],
    ['samples on both gap ends count', 60, [146], 1],
  ])('between close-ups, %s', (_, gapLength, sampleFrames, expected) => {
    // First close-up covers 78..146; the second starts gapLength frames later.
    const second = 146 + gapLength + 22
    const { segments } = generateAutoCamera(input({ durationInFrames: second + 46, clicks: [click(100), click(second)], samples: samples(sampleFrames) }))
    const follows = segments.filter((s) => s.category === 'zoom')
    expect(follows.filter((s) => s.startFrame === 146).length).toBe(expected)
  })

  it('orders close-ups and follows by start and stores short follows as computed', () => {
    const { segments } = generateAutoCamera(
      input({ intensity: 'subtle', durationInFrames: 1000, clicks: [click(200), click(400)], samples: samples([10, 300, 900]) }),
    )
    expect(segments.map((s) => [s.category, s.startFrame, s.durationInFrames])).toEqual([
      ['zoom', 0, 168],
      ['closeup', 168, 88],
      ['zoom', 256, 112],
      ['closeup', 368, 88],
      ['zoom', 456, 544],
    ])
    // subtle at 60 fps: a one-second follow still carries 32 + 32 frames of ramp
    const tight = generateAutoCamera(input({ intensity: 'subtle', durationInFrames: 1000, clicks: [click(200), click(348)], samples: samples([300]) }))
    const follow = tight.segments.find((s) => s.category === 'zoom' && s.startFrame === 256)
    expect(follow).toMatchObject({ durationInFrames: 60, rampInFrames: 32, rampOutFrames: 32 })
  })

  it('gives nothing to the negative gap of a close-up that runs past the layer', () => {
    const { segments } = generateAutoCamera(input({ durationInFrames: 300, clicks: [click(295)], samples: samples([100, 290]) }))
    expect(segments.map((s) => s.category)).toEqual(['zoom', 'closeup'])
  })

  it('meanFocus averages the samples inside the range, ends included', () => {
    expect(meanFocus([click(0, 0, 0), click(10, 1, 1), click(11, 5, 5)], 0, 10)).toEqual({ fx: 0.5, fy: 0.5 })
    expect(meanFocus([click(20)], 0, 10)).toBeNull()
  })
})

describe('generateAutoCamera intro and outro', () => {
  it.each<[string, AutoCameraInput['base']['mockup'], number, unknown, unknown]>([
    ['the laptop opens and closes its lid', 'macbook-pro', 60, { effect: 'lid', durationInFrames: 36, easing: 'easeOut' }, { effect: 'lid', durationInFrames: 30, easing: 'easeInOut' }],
    ['a phone scales in and has no outro', 'iphone-15', 30, { effect: 'scale-in', durationInFrames: 18, easing: 'spring' }, undefined],
    ['halves round up', 'macbook-pro', 25, { effect: 'lid', durationInFrames: 15, easing: 'easeOut' }, { effect: 'lid', durationInFrames: 13, easing: 'easeInOut' }],
  ])('%s', (_, mockup, fps, intro, outro) => {
    const result = generateAutoCamera(input({ fps, base: { mockup } }))
    expect(result.intro).toEqual(intro)
    expect(result.outro).toEqual(outro)
  })

  it('leaves both out when the option is off', () => {
    const result = generateAutoCamera(input({ options: { ...ALL_ON, introOutro: false } }))
    expect(result).toEqual({ segments: [] })
  })
})

describe('generated camera path', () => {
  it('never jumps: close-ups and follows hand over continuously', async () => {
    const { evaluateCamera } = await import('@/composition/camera/evaluateCamera')
    const { testDevice } = await import('@/model/testing/fixtures')
    const fps = 60
    const D = 3600
    // a cursor sweeping the screen, clicks in bursts on opposite corners and near the layer's ends
    const samples = Array.from({ length: D }, (_, frame) => ({ frame, fx: 0.5 + 0.45 * Math.sin(frame / 150), fy: 0.5 + 0.45 * Math.cos(frame / 210) }))
    const clicks = [click(3, 0.05, 0.05), click(400, 0.95, 0.95), click(430, 0.9, 0.9), click(520, 0.05, 0.95), click(1500, 1, 0), click(3590, 0, 1)]
    for (const intensity of ['subtle', 'balanced', 'dynamic'] as const) {
      const { segments } = generateAutoCamera(input({ durationInFrames: D, fps, intensity, clicks, samples }))
      const device = testDevice({ mockup: 'macbook-pro', cameraSegments: segments })
      const poses = Array.from({ length: D + 1 }, (_, f) => evaluateCamera(f, device))
      const ramp = autoCameraTimings(AUTO_CAMERA_INTENSITIES[intensity], fps).ramp
      for (const key of ['scale', 'x', 'y', 'tiltX', 'tiltY'] as const) {
        const values = poses.map((p) => p[key])
        const range = Math.max(...values) - Math.min(...values)
        // an eased ramp moves at most about three times its average speed
        const limit = (range * 3.1) / ramp + 1e-9
        const steps = values.slice(1).map((v, i) => Math.abs(v - values[i]))
        const worst = Math.max(...steps)
        expect(worst, `${intensity} ${key} at frame ${steps.indexOf(worst)}`).toBeLessThanOrEqual(limit)
      }
    }
  })
})
