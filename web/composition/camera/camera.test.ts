import { describe, expect, it } from 'vitest'
import type { CameraKeyframe, CameraSegment, DeviceLayer, EasingName } from '@/model/project'
import { testCameraSegment } from '@/model/testing/fixtures'
import { motionEasing } from '../easingMaps'
import { baseCameraPose } from './CameraPose'
import { evaluateCamera, type CameraDevice } from './evaluateCamera'
import { segmentValueAt } from './segmentValueAt'

function device(over: Partial<DeviceLayer> = {}): CameraDevice {
  return { mockup: 'iphone-15', scale: 1, x: 0, y: 0, tilt: { x: 0, y: 0, z: 0 }, cameraKeyframes: [], cameraSegments: [], ...over }
}

let nextId = 0
function segment(over: Partial<CameraSegment> = {}): CameraSegment {
  return testCameraSegment({ id: `s${nextId++}`, durationInFrames: 60, rampInFrames: 10, rampOutFrames: 10, easing: 'easeInOut', ...over })
}

function keyframe(frame: number, x: number, easing: EasingName = 'linear'): CameraKeyframe {
  return { id: `k${nextId++}`, frame, scale: 1, x, y: 0, tiltX: 0, tiltY: 0, tiltZ: 0, easing }
}

const zoomPick = (s: CameraSegment) => s.zoom

describe('evaluateCamera', () => {
  it('stands at the device placement with neither segments nor keyframes, at any frame', () => {
    const d = device({ scale: 0.7, x: 12, y: -30, tilt: { x: 5, y: -10, z: 2 } })
    const base = { scale: 0.7, x: 12, y: -30, tiltX: 5, tiltY: -10, tiltZ: 2 }
    expect(baseCameraPose(d)).toEqual(base)
    for (const f of [-40, 0, 500]) expect(evaluateCamera(f, d)).toEqual(base)
  })

  it('zooms onto the focus point of the body', () => {
    // iPhone 15 body is 390 wide: a quarter across is 97.5 px left of centre, doubled
    const d = device({ cameraSegments: [segment({ zoom: 2, focusX: 0.25, focusY: 0.5, startFrame: 0, durationInFrames: 60 })] })
    expect(evaluateCamera(30, d)).toEqual({ scale: 2, x: 195, y: 0, tiltX: 0, tiltY: 0, tiltZ: 0 })
    // scaled by the device's own scale and offset from its own position
    const placed = device({ scale: 0.5, x: 100, y: 40, cameraSegments: [segment({ zoom: 2, focusX: 0.5, focusY: 0.75 })] })
    expect(evaluateCamera(30, placed)).toMatchObject({ scale: 1, x: 100, y: 40 - 0.25 * 844 })
  })

  it.each([
    ['a tilt segment moves only the tilt it sets', segment({ category: 'tilt', zoom: 1.3, focusX: 0.2, tiltY: 20 }), { scale: 0.8, x: 10, tiltX: 4, tiltY: 20 }],
    ['a zoom segment that changes nothing leaves the base pose', segment({ zoom: 1 }), { scale: 0.8, x: 10, tiltX: 4, tiltY: -8 }],
    ['a zoom segment may set a tilt too', segment({ zoom: 1, tiltX: -12 }), { scale: 0.8, x: 10, tiltX: -12, tiltY: -8 }],
  ])('%s', (_name, seg, expected) => {
    const d = device({ scale: 0.8, x: 10, tilt: { x: 4, y: -8, z: 0 }, cameraSegments: [seg] })
    expect(evaluateCamera(30, d)).toMatchObject(expected)
  })

  it('ignores keyframes wherever the device has a segment, even outside it', () => {
    const d = device({
      cameraKeyframes: [keyframe(0, 300), keyframe(200, 300)],
      cameraSegments: [segment({ startFrame: 100, durationInFrames: 40, zoom: 1.5 })],
    })
    expect(evaluateCamera(10, d).x).toBe(0)
    expect(evaluateCamera(120, d).scale).toBe(1.5)
  })

  it('follows keyframes as if sorted, holding before the first and after the last', () => {
    const d = device({ cameraKeyframes: [keyframe(60, 600), keyframe(0, 0), keyframe(30, 300)] })
    expect([-5, 0, 15, 45, 60, 90].map((f) => evaluateCamera(f, d).x)).toEqual([0, 0, 150, 450, 600, 600])
  })

  it('takes the first of two keyframes on one frame, then moves on from the second', () => {
    const d = device({ cameraKeyframes: [keyframe(0, 0), keyframe(30, 100), keyframe(30, 200), keyframe(60, 500)] })
    expect(evaluateCamera(30, d).x).toBe(100)
    expect(evaluateCamera(31, d).x).toBeCloseTo(210)
    expect(evaluateCamera(45, d).x).toBeCloseTo(350)
  })

  it('eases between keyframes with the curve of the keyframe moved to', () => {
    const d = device({ cameraKeyframes: [keyframe(0, 0, 'linear'), keyframe(20, 100, 'easeIn')] })
    expect(evaluateCamera(10, d).x).toBeCloseTo(12.5) // 0.5³
  })
})

describe('segmentValueAt', () => {
  const ease = motionEasing('easeInOut')

  it('falls back with no segment, before, after and between segments', () => {
    const segs = [segment({ startFrame: 10, durationInFrames: 20, zoom: 2 }), segment({ startFrame: 60, durationInFrames: 20, zoom: 3 })]
    for (const f of [0, 9, 45, 81]) expect(segmentValueAt(f, segs, zoomPick, 1)).toBe(1)
    expect(segmentValueAt(5, [], zoomPick, 7)).toBe(7)
    expect(segmentValueAt(20, segs, () => undefined, 7)).toBe(7)
  })

  it('ramps in from the fallback and out to it across a gap', () => {
    const segs = [segment({ startFrame: 0, durationInFrames: 60, zoom: 2 }), segment({ startFrame: 100, durationInFrames: 60, zoom: 3 })]
    const at = (f: number) => segmentValueAt(f, segs, zoomPick, 1)
    expect([at(0), at(5), at(10), at(50), at(55), at(60)]).toEqual([1, 1 + ease(0.5), 2, 2, 2 - ease(0.5), 1])
    expect([at(100), at(105), at(110)]).toEqual([1, 1 + 2 * ease(0.5), 3])
  })

  it('mirrors the ramp-in curve on the way out', () => {
    const segs = [segment({ durationInFrames: 40, rampInFrames: 10, rampOutFrames: 10, zoom: 2, easing: 'easeIn' })]
    const at = (f: number) => segmentValueAt(f, segs, zoomPick, 1)
    expect(at(2)).toBeCloseTo(1 + 0.2 ** 3) // in: slow start
    expect(at(38)).toBeCloseTo(1 + 0.2 ** 3) // out: slow finish, the same curve backwards
  })

  it('picks its neighbours per property: a tilt-only segment between zooms is no neighbour for zoom', () => {
    const segs = [
      segment({ startFrame: 0, durationInFrames: 60, zoom: 2, rampOutFrames: 0 }),
      segment({ category: 'tilt', startFrame: 60, durationInFrames: 30, zoom: 1, tiltY: 15 }),
      segment({ startFrame: 60, durationInFrames: 60, zoom: 3, rampInFrames: 20 }),
    ]
    expect(segmentValueAt(70, segs, zoomPick, 1)).toBeCloseTo(2 + ease(0.5))
    expect(segmentValueAt(70, segs, (s) => s.tiltY, 0)).toBe(15)
  })

  it('starts a segment after a cut from where the touching one stood', () => {
    const segs = [segment({ startFrame: 0, durationInFrames: 60, zoom: 2, rampOutFrames: 0 }), segment({ startFrame: 60, durationInFrames: 60, zoom: 3 })]
    const at = (f: number) => segmentValueAt(f, segs, zoomPick, 1)
    expect([at(59), at(60), at(65), at(70)]).toEqual([2, 2, 2 + ease(0.5), 3])
  })

  /** Frame-to-frame changes of zoom over [from, to]. */
  function steps(segs: CameraSegment[], from: number, to: number): number[] {
    const out: number[] = []
    for (let f = from; f < to; f++) out.push(segmentValueAt(f + 1, segs, zoomPick, 1) - segmentValueAt(f, segs, zoomPick, 1))
    return out
  }

  it.each(['linear', 'easeInOut', 'easeOut', 'spring'] as const)('moves continuously between touching ramped segments (%s)', (easing) => {
    const segs = [
      segment({ startFrame: 0, durationInFrames: 60, zoom: 1.5, easing }),
      segment({ startFrame: 60, durationInFrames: 60, zoom: 2.5, easing }),
    ]
    // the seam's ramps (A's last 10 frames and B's first 10) make one move from 1.5 to 2.5
    const seam = steps(segs, 50, 70)
    expect(seam.reduce((a, b) => a + b, 0)).toBeCloseTo(1)
    if (easing !== 'spring') for (const s of seam) expect(s).toBeGreaterThanOrEqual(-1e-12) // never back
    const largest = Math.max(...seam.map(Math.abs))
    const curve = motionEasing(easing)
    let steepest = 0
    for (let i = 0; i < 20; i++) steepest = Math.max(steepest, Math.abs(curve((i + 1) / 20) - curve(i / 20)))
    expect(largest).toBeCloseTo(steepest) // no step steeper than one eased move over both ramps
    if (easing === 'linear') expect(largest).toBeLessThan(1.5 * (1 / 20))
    // outside the seam nothing moves
    expect(steps(segs, 12, 48).every((s) => s === 0)).toBe(true)
  })

  it('hands over from the value actually shown when the previous segment is still ramping in', () => {
    // A is too short to finish its ramp-in before B takes over
    const segs = [
      segment({ startFrame: 0, durationInFrames: 6, zoom: 2, rampInFrames: 10, rampOutFrames: 0, easing: 'linear' }),
      segment({ startFrame: 6, durationInFrames: 40, zoom: 3, rampInFrames: 10, easing: 'linear' }),
    ]
    const at = (f: number) => segmentValueAt(f, segs, zoomPick, 1)
    expect(at(6)).toBeCloseTo(1.6)
    const path = Array.from({ length: 20 }, (_, f) => at(f))
    for (let f = 1; f < path.length; f++) expect(path[f] - path[f - 1]).toBeLessThanOrEqual(0.15)
  })

  it('resumes an enclosing segment after a nested one ends', () => {
    const outer = segment({ startFrame: 0, durationInFrames: 200, zoom: 2, rampInFrames: 0, rampOutFrames: 0 })
    const inner = segment({ startFrame: 50, durationInFrames: 50, zoom: 3, rampInFrames: 0, rampOutFrames: 0 })
    const at = (f: number) => segmentValueAt(f, [outer, inner], zoomPick, 1)
    expect([at(40), at(70), at(150)]).toEqual([2, 3, 2])
  })
})
