import { describe, expect, it } from 'vitest'
import type { Background, BackgroundEffect, BackgroundSegment, CameraSegment, DeviceLayer, Layer, Project } from '@/model/project'
import { testCameraSegment, testDevice } from '@/model/testing/fixtures'
import { motionEasing } from '../easingMaps'
import { backgroundEffectSource, imageBackgroundStyle, videoBackgroundStyle } from './backgroundEffectStyle'
import { backgroundMotionAt } from './backgroundMotionAt'
import { backgroundStackAt } from './backgroundStackAt'
import { cameraDeviceAt } from './cameraDeviceAt'
import { parallaxAt } from './parallaxAt'

const black: Background = { kind: 'solid', color: '#000000' }
const white: Background = { kind: 'solid', color: '#ffffff' }

function seg(id: string, startFrame: number, durationInFrames: number, over: Partial<BackgroundSegment> = {}): BackgroundSegment {
  return { id, startFrame, durationInFrames, background: white, rampInFrames: 0, rampOutFrames: 0, easing: 'linear', ...over }
}

/** The stack as "key:opacity" for compact tables. */
function stackAt(frame: number, segments: BackgroundSegment[]): string[] {
  return backgroundStackAt(frame, { background: black, backgroundSegments: segments }).map((e) => `${e.key}:${+e.opacity.toFixed(3)}`)
}

describe('backgroundStackAt', () => {
  const ease = motionEasing('easeInOut')

  it('ramps a segment in with its easing and shows nothing of it before its start', () => {
    const segs = [seg('a', 10, 40, { rampInFrames: 12, easing: 'easeInOut' })]
    expect(stackAt(9, segs)).toEqual(['__bg_base__:1'])
    expect([10, 13, 16, 22].map((f) => backgroundStackAt(f, { background: black, backgroundSegments: segs })[1].opacity)).toEqual([
      0,
      ease(0.25),
      0.5,
      1,
    ])
  })

  it.each([
    ['a segment without ramp-out stays after its end', [seg('a', 0, 10)], [[5, ['a:1']], [10, ['a:1']], [40, ['a:1']]]],
    [
      'a ramped-out segment fades over its last frames and is gone at its end',
      [seg('a', 0, 20, { rampOutFrames: 10 })],
      [[10, ['a:1']], [15, ['a:0.5']], [20, ['a:0']], [21, []]],
    ],
    [
      'a later segment cross-fades over the one still showing, which stays opaque beneath it',
      [seg('a', 0, 10), seg('b', 30, 40, { rampInFrames: 10 })],
      [[20, ['a:1']], [30, ['a:1', 'b:0']], [35, ['a:1', 'b:0.5']], [40, ['b:1']]],
    ],
    [
      'after a ramped-out segment the next fades in over the base',
      [seg('a', 0, 20, { rampOutFrames: 10 }), seg('b', 30, 40, { rampInFrames: 10 })],
      [[25, []], [35, ['b:0.5']]],
    ],
    [
      'a segment starting inside the previous one\'s ramp-out fades in over what is left of it',
      [seg('a', 0, 40, { rampOutFrames: 20 }), seg('b', 30, 40, { rampInFrames: 10 })],
      [[10, ['a:1']], [30, ['a:0.5', 'b:0']], [35, ['a:0.25', 'b:0.5']]],
    ],
    ['segments are taken in start order', [seg('b', 30, 10), seg('a', 0, 10)], [[20, ['a:1']], [35, ['b:1']]]],
  ] as const)('%s', (_name, segs, table) => {
    for (const [frame, shown] of table) expect(stackAt(frame, [...segs]), `frame ${frame}`).toEqual(['__bg_base__:1', ...shown])
  })

  it('is the base alone without segments', () => {
    expect(backgroundStackAt(3, { background: black, backgroundSegments: [] })).toEqual([{ key: '__bg_base__', background: black, opacity: 1 }])
  })
})

const camSeg = (over: Partial<CameraSegment>): CameraSegment => testCameraSegment({ id: 'c', ...over })

const device = (id: string, over: Partial<DeviceLayer> = {}): DeviceLayer => testDevice({ id, name: id, ...over })

const project = (layers: Layer[]): Pick<Project, 'layers' | 'resolution'> => ({ layers, resolution: { width: 1000, height: 500 } })

describe('background motion', () => {
  it('picks the first device on screen, else the first device, else none', () => {
    const a = device('a', { startFrame: 0, durationInFrames: 50, hidden: true })
    const b = device('b', { startFrame: 40, durationInFrames: 60 })
    const text = { id: 't', type: 'text' } as Layer
    expect(cameraDeviceAt(project([text, a, b]), 45)?.id).toBe('a')
    expect(cameraDeviceAt(project([a, b]), 80)?.id).toBe('b')
    expect(cameraDeviceAt(project([a, b]), 500)?.id).toBe('a')
    expect(cameraDeviceAt(project([text]), 0)).toBeUndefined()
  })

  it('lets the covering camera segment override the device parallax', () => {
    const d = device('d', { startFrame: 20, parallax: true, cameraSegments: [camSeg({ startFrame: 10, durationInFrames: 20, parallax: false })] })
    expect([parallaxAt(29, d), parallaxAt(30, d), parallaxAt(50, d), parallaxAt(51, d)]).toEqual([true, false, false, true])
    expect(parallaxAt(0, device('d', { parallax: false }))).toBe(false)
    expect(parallaxAt(0, { ...device('d'), parallax: undefined as unknown as boolean })).toBe(true)
  })

  it.each([
    ['zoom 1 → 1.5 without offset scales by 1.025 and does not move', { cameraSegments: [camSeg({ zoom: 1.5 })] }, { dx: 0, dy: 0, scale: 1.025 }],
    ['a +10° tilt about Y moves 60 px left and over-scales', { cameraSegments: [camSeg({ category: 'tilt', tiltY: 10 })] }, { dx: -60, dy: 0, scale: 1.12 }],
    ['a tilt about X moves it down', { cameraSegments: [camSeg({ category: 'tilt', tiltX: 5 })] }, { dx: 0, dy: 30, scale: 1.12 }],
    ['a camera offset moves it the other way by a fifth', { cameraSegments: [camSeg({ zoom: 2, focusX: 0.25 })] }, { dx: -39, dy: 0, scale: 1.078 }],
  ] as const)('%s', (_name, over, expected) => {
    const motion = backgroundMotionAt(50, project([device('d', { cameraSegments: [...over.cameraSegments] })]))!
    expect(motion.dx).toBeCloseTo(expected.dx)
    expect(motion.dy).toBeCloseTo(expected.dy)
    expect(motion.scale).toBeCloseTo(expected.scale)
  })

  it('measures the drift from the device placement and rests without a device or with parallax off', () => {
    const placed = device('d', { x: 300, scale: 0.5, tilt: { x: 0, y: 15, z: 0 } })
    expect(backgroundMotionAt(50, project([placed]))).toEqual({ dx: -0, dy: 0, scale: 1 })
    expect(backgroundMotionAt(50, project([]))).toBeUndefined()
    const off = device('d', { cameraSegments: [camSeg({ zoom: 1.5, parallax: false })] })
    expect(backgroundMotionAt(50, project([off]))).toBeUndefined()
  })
})

describe('background effects', () => {
  it('finds the media of an effect', () => {
    const urls = { a1: 'asset://a1.mp4', i1: 'asset://i1.png' }
    expect(backgroundEffectSource({ kind: 'video-bg', assetId: 'a1', blur: 0 }, urls)).toBe('asset://a1.mp4')
    expect(backgroundEffectSource({ kind: 'video-bg', assetId: 'gone', blur: 0 }, urls)).toBeUndefined()
    expect(backgroundEffectSource({ kind: 'image-bg', assetId: 'i1', url: '/backgrounds/x.jpg', blur: 0 }, urls)).toBe('asset://i1.png')
    expect(backgroundEffectSource({ kind: 'image-bg', assetId: 'gone', url: '/backgrounds/sky/a b.jpg', blur: 0 }, urls)).toBe('/backgrounds/sky/a%20b.jpg')
    expect(backgroundEffectSource({ kind: 'image-bg', url: 'https://example.test/p.jpg', blur: 0 }, urls)).toBe('https://example.test/p.jpg')
    expect(backgroundEffectSource({ kind: 'image-bg', assetId: 'toString', blur: 0 }, urls)).toBeUndefined()
    // a kind this version does not know, or no effect at all, shows nothing
    expect(backgroundEffectSource({ kind: 'particles', url: '/x.png', blur: 0 } as unknown as BackgroundEffect, urls)).toBeUndefined()
    expect(backgroundEffectSource(undefined, urls)).toBeUndefined()
  })

  it('always blurs and scales a video, but an image only when blurred', () => {
    expect(videoBackgroundStyle(0)).toEqual({ filter: 'blur(0px)', transform: 'scale(1.15)' })
    expect(imageBackgroundStyle(0)).toEqual({})
    expect(imageBackgroundStyle(8)).toEqual({ filter: 'blur(8px)', transform: 'scale(1.1)' })
  })
})
