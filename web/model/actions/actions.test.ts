import { describe, expect, it } from 'vitest'
import type { AudioLayer, CameraSegment, DeviceLayer, Layer, Project, VideoLayer } from '../project'
import { testProject } from '../testing/fixtures'
import * as A from '.'

const NOW = 5_000

/** Freezes every object reachable from `value`, so a reducer that writes in place throws. */
function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value)
    for (const v of Object.values(value)) deepFreeze(v)
  }
  return value
}

function project(patch: Partial<Project> = {}): Project {
  return deepFreeze(testProject({ name: 'Demo', background: { kind: 'solid', color: '#000000' }, createdAt: 1, updatedAt: 1, ...patch }))
}

/** A project holding a device "d" that shows a screen recording "v" (0–300) and an audio "a". */
function withDevice(): Project {
  let p = project()
  p = A.addScreenRecordingLayer(
    p,
    { id: 'v', assetId: 'as1', durationInFrames: 300, name: 'rec', recordedWidth: 1280, recordedHeight: 720, recordedFps: 30 },
    NOW,
  )
  p = A.updateLayer(p, 'v', { intro: { effect: 'fade', durationInFrames: 10, easing: 'linear' }, outro: { effect: 'fade', durationInFrames: 10, easing: 'linear' } }, NOW)
  p = A.addDeviceLayer(p, { id: 'd', mockup: 'iphone-15', videoLayerId: 'v' }, NOW)
  p = A.addAudioLayer(p, { id: 'a', assetId: 'as2', durationInFrames: 200, role: 'music', name: 'song' }, NOW)
  p = A.updateLayer(p, 'a', { fadeInFrames: 12, fadeOutFrames: 20 }, NOW)
  return deepFreeze(p)
}

const layer = <T extends Layer>(p: Project, id: string) => p.layers.find((l) => l.id === id) as T
const ids = (p: Project) => p.layers.map((l) => l.id)

describe('updateLayer', () => {
  it('replaces only the changed layer and shares the rest', () => {
    const p = withDevice()
    const q = A.updateLayer(p, 'a', { volume: 0.5 } as Partial<Layer>, 9)
    expect(layer<AudioLayer>(q, 'a').volume).toBe(0.5)
    expect(q.layers[0]).toBe(p.layers[0])
    expect(q.layers[1]).toBe(p.layers[1])
    expect(q.background).toBe(p.background)
    expect(q.updatedAt).toBe(9)
    expect(A.updateLayer(p, 'missing', { name: 'x' }, 9)).toBe(p)
  })

  it('shortening a device trims its camera segments and leaves keyframes', () => {
    const seg = (id: string, startFrame: number, durationInFrames: number) =>
      ({ id, startFrame, durationInFrames }) as CameraSegment
    const keyframes = [{ id: 'k', frame: 280 }] as DeviceLayer['cameraKeyframes']
    const p = A.updateLayer(withDevice(), 'd', { cameraSegments: [seg('s1', 0, 50), seg('s2', 150, 110), seg('s3', 250, 40)], cameraKeyframes: keyframes } as Partial<Layer>, NOW)
    const d = layer<DeviceLayer>(A.updateLayer(p, 'd', { durationInFrames: 200 }, NOW), 'd')
    expect(d.cameraSegments.map((s) => [s.id, s.startFrame, s.durationInFrames])).toEqual([
      ['s1', 0, 50],
      ['s2', 150, 50],
    ])
    expect(d.cameraSegments[0]).toBe(layer<DeviceLayer>(p, 'd').cameraSegments[0])
    expect(d.cameraKeyframes).toBe(keyframes)
  })
})

describe('splitLayerAtFrame', () => {
  it('rounds the frame and continues the media in a second piece shown after the first', () => {
    const p = withDevice()
    const q = A.splitLayerAtFrame(p, 'v', 100.5, 'v2', NOW)
    const [first, second] = [layer<VideoLayer>(q, 'v'), layer<VideoLayer>(q, 'v2')]
    expect([first.startFrame, first.durationInFrames]).toEqual([0, 101])
    expect([second.startFrame, second.durationInFrames, second.trimStartFrame]).toEqual([101, 199, 101])
    expect(first.outro).toBeUndefined()
    expect(first.intro).toBeDefined()
    expect(second.intro).toBeUndefined()
    expect(second.outro).toBeDefined()
    expect(ids(q).slice(0, 2)).toEqual(['v', 'v2'])
    expect(layer<DeviceLayer>(q, 'd').videoLayerIds).toEqual(['v', 'v2'])
    expect(q.selectedLayerId).toBe('v2')
  })

  it('keeps the outer fades of an audio layer and zeroes the inner ones', () => {
    const q = A.splitLayerAtFrame(withDevice(), 'a', 50, 'a2', NOW)
    expect([layer<AudioLayer>(q, 'a').fadeInFrames, layer<AudioLayer>(q, 'a').fadeOutFrames]).toEqual([12, 0])
    expect([layer<AudioLayer>(q, 'a2').fadeInFrames, layer<AudioLayer>(q, 'a2').fadeOutFrames]).toEqual([0, 20])
  })

  it.each([
    ['at the first frame', 'v', 0],
    ['at the end frame', 'v', 300],
    ['outside the layer', 'v', 400],
    ['a device', 'd', 100],
    ['an unknown layer', 'x', 100],
  ])('does nothing %s', (_, id, frame) => {
    const p = withDevice()
    expect(A.splitLayerAtFrame(p, id, frame, 'n', NOW)).toBe(p)
  })

  it('refuses a locked layer', () => {
    const p = A.updateLayer(withDevice(), 'v', { locked: true }, NOW)
    expect(A.splitLayerAtFrame(p, 'v', 100, 'n', NOW)).toBe(p)
  })
})

describe('duplicateLayer and pasteLayer', () => {
  it.each([
    ['after the layer when it fits', 100, 100, 200],
    ['so that it ends with the project', 500, 100, 500],
    ['at 0 when longer than the project', 0, 700, 0],
  ])('places the copy %s', (_, startFrame, durationInFrames, expected) => {
    const p = A.updateLayer(withDevice(), 'a', { startFrame, durationInFrames }, NOW)
    const q = A.duplicateLayer(p, 'a', 'copy', NOW)
    expect(layer(q, 'copy').startFrame).toBe(expected)
    expect(ids(q)).toEqual(['v', 'd', 'a', 'copy'])
  })

  it('refuses devices', () => {
    const p = withDevice()
    expect(A.duplicateLayer(p, 'd', 'copy', NOW)).toBe(p)
  })

  it('pastes into another project without a parent it does not have', () => {
    const source = A.attachLayer(withDevice(), 'a', 'd', NOW)
    const q = A.pasteLayer(project(), layer(source, 'a'), 1000.4, 'pasted', NOW)
    expect(layer(q, 'pasted').parentLayerId).toBeUndefined()
    expect(layer(q, 'pasted').startFrame).toBe(400)
    const same = A.pasteLayer(source, layer(source, 'a'), 10, 'again', NOW)
    expect(layer(same, 'again').parentLayerId).toBe('d')
  })
})

describe('reorderLayers', () => {
  it.each([
    ['a full list', ['a', 'v', 'd'], ['a', 'v', 'd']],
    ['repeated and unknown ids', ['a', 'a', 'zz', 'v', 'd', 'v'], ['a', 'v', 'd']],
    ['a list missing a layer keeps it in its place', ['a', 'v'], ['a', 'd', 'v']],
  ])('with %s', (_, order, expected) => {
    expect(ids(A.reorderLayers(withDevice(), order, NOW))).toEqual(expected)
  })

  it('is no change when the order stays', () => {
    const p = withDevice()
    expect(A.reorderLayers(p, ['v', 'd', 'a'], NOW)).toBe(p)
  })
})

describe('devices', () => {
  it('appends clips back to back and grows the device', () => {
    let p = A.addDeviceLayer(project({ durationInFrames: 100 }), { id: 'd', mockup: 'pixel-8' }, NOW)
    p = A.addVideoLayer(p, { id: 'c1', assetId: 'x', durationInFrames: 120, name: 'one' }, NOW)
    p = A.addVideoLayer(p, { id: 'c2', assetId: 'y', durationInFrames: 120, name: 'two' }, NOW)
    p = A.attachVideoToDevice(p, 'd', 'c1', NOW)
    p = A.attachVideoToDevice(p, 'd', 'c2', NOW)
    expect([layer(p, 'c1').startFrame, layer(p, 'c2').startFrame]).toEqual([0, 120])
    expect(layer<DeviceLayer>(p, 'd').durationInFrames).toBeGreaterThanOrEqual(240)
    expect(A.attachVideoToDevice(p, 'd', 'c2', NOW)).toBe(p)
  })

  it('attaching to a device takes the clip out of every other device', () => {
    let p = A.addDeviceLayer(withDevice(), { id: 'd2', mockup: 'pixel-8' }, NOW)
    p = A.attachLayerToDevice(p, 'v', 'd2', NOW)
    expect(layer<DeviceLayer>(p, 'd').videoLayerIds).toEqual([])
    expect(layer<DeviceLayer>(p, 'd2').videoLayerIds).toEqual(['v'])
    expect(layer(p, 'v').parentLayerId).toBe('d2')
    p = A.attachLayerToDevice(p, 'v', null, NOW)
    expect(layer<DeviceLayer>(p, 'd2').videoLayerIds).toEqual([])
    expect('parentLayerId' in layer(p, 'v')).toBe(false)
  })

  it('removing a layer clears every reference to it', () => {
    let p = A.attachLayer(withDevice(), 'a', 'd', NOW)
    p = A.selectLayer(p, 'd')
    const q = A.removeLayer(p, 'd', NOW)
    expect(ids(q)).toEqual(['v', 'a'])
    expect(layer(q, 'a').parentLayerId).toBeUndefined()
    expect(q.selectedLayerId).toBeNull()
    const r = A.removeLayer(p, 'v', NOW)
    expect(layer<DeviceLayer>(r, 'd').videoLayerIds).toEqual([])
  })

  it('places camera segments inside the device', () => {
    const p = withDevice()
    const device = layer<DeviceLayer>(p, 'd')
    expect(A.cameraSegmentPlacement(p, device, 1000)).toEqual({ length: 120, start: 180 })
    expect(A.cameraSegmentPlacement(p, device, -5)).toEqual({ length: 120, start: 0 })
  })
})

describe('new layers', () => {
  it.each([
    [60, 36, 564],
    [24, 14, 586],
    [10, 8, 592],
  ])('a fade-out at frame 10000 at %i fps lasts %i frames from %i', (fps, length, start) => {
    const q = A.addTransitionLayer(project({ fps }), { id: 't', direction: 'out', frame: 10000 }, NOW)
    expect([layer(q, 't').durationInFrames, layer(q, 't').startFrame]).toEqual([length, start])
  })

  it('media longer than the project lengthens it', () => {
    const q = A.addVideoLayer(project(), { id: 'v', assetId: 'x', durationInFrames: 900, name: 'long.mp4' }, NOW)
    expect(q.durationInFrames).toBe(900)
    expect(q.selectedLayerId).toBe('v')
  })

  it('a text joins the device of the selection', () => {
    let p = A.attachLayer(withDevice(), 'a', 'd', NOW)
    expect(layer(A.addTextLayer(A.selectLayer(p, 'd'), { id: 't' }, NOW), 't').parentLayerId).toBe('d')
    expect(layer(A.addTextLayer(A.selectLayer(p, 'a'), { id: 't' }, NOW), 't').parentLayerId).toBe('d')
    p = A.addTextLayer(A.selectLayer(p, null), { id: 't', text: 'A long title that goes on' }, NOW)
    expect(layer(p, 't')).toMatchObject({ name: 'A long title that go', durationInFrames: 180 })
    expect('parentLayerId' in layer(p, 't')).toBe(false)
  })

  it('a selection change keeps updatedAt', () => {
    const p = withDevice()
    expect(A.selectLayer(p, 'a').updatedAt).toBe(p.updatedAt)
  })
})

describe('background segments', () => {
  it('are placed inside the project and kept in start order', () => {
    let p = A.addBackgroundSegment(project(), { id: 'b1', background: { kind: 'none' }, frame: 300 }, NOW)
    p = A.addBackgroundSegment(p, { id: 'b2', background: { kind: 'none' }, frame: 10_000, label: 'end' }, NOW)
    p = A.addBackgroundSegment(p, { id: 'b3', background: { kind: 'none' }, frame: 10 }, NOW)
    expect(p.backgroundSegments.map((s) => [s.id, s.startFrame, s.durationInFrames])).toEqual([
      ['b3', 10, 120],
      ['b1', 300, 120],
      ['b2', 480, 120],
    ])
    p = A.updateBackgroundSegment(p, 'b3', { startFrame: 400 }, NOW)
    expect(p.backgroundSegments.map((s) => s.id)).toEqual(['b1', 'b3', 'b2'])
  })
})

describe('blocks', () => {
  it('a saved block starts at 0 and is no longer grouped', () => {
    let p = A.addTextLayer(project(), { id: 't1' }, NOW)
    p = A.addShapeLayer(p, { id: 's1' }, NOW)
    p = A.updateLayer(p, 't1', { startFrame: 90, parentLayerId: 'd' }, NOW)
    p = A.updateLayer(p, 's1', { startFrame: 120 }, NOW)
    const block = A.blockFromLayers(p, { name: 'Mine', layerIds: ['s1', 't1'] }, 'b', NOW)!
    expect(block.layers.map((l) => [l.id, l.startFrame])).toEqual([
      ['t1', 0],
      ['s1', 30],
    ])
    expect('parentLayerId' in block.layers[0]).toBe(false)
    expect(block).toMatchObject({ durationInFrames: 210, fps: 60, tier: 'user' })
    expect(A.blockFromLayers(p, { name: 'x', layerIds: ['nope'] }, 'b', NOW)).toBeNull()
  })

  it('inserted copies are selected and lengthen the project', () => {
    const copies = [{ id: 'n1', startFrame: 550, durationInFrames: 100 }] as Layer[]
    const q = A.appendBlockLayers(project(), copies, NOW)
    expect([q.durationInFrames, q.selectedLayerId]).toEqual([650, 'n1'])
  })
})
