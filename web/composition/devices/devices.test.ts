import { describe, expect, it } from 'vitest'
import type { CameraSegment, Layer, LayerAnimation, LayerAnimationEffect } from '@/model/project'
import { testDevice } from '@/model/testing/fixtures'
import { introOutroEasing } from '../easingMaps'
import { depthSliceCount, devicePerspective, deviceShadow, lidAngle, lidOpenness, motionBlurAt, motionBlurFilterId, ownedVideos } from './deviceGeometry'
import { deviceFrameAt } from './deviceFrameAt'
import { DEVICE_MOCKUPS, findMockup } from './deviceMockups'

const device = testDevice

const lid = (durationInFrames: number, easing: LayerAnimation['easing'] = 'linear'): LayerAnimation<LayerAnimationEffect> => ({ effect: 'lid', durationInFrames, easing })

describe('device mockups', () => {
  it.each([
    ['iphone-15', 936, 20],
    ['iphone-15-pro', 943, 20],
    ['iphone-17-pro', 965, 20],
    ['pixel-8', 989, 21],
    ['ipad-pro', 2458, 51],
    ['macbook-pro', 2400, 0],
  ] as const)('%s: perspective %i px, %i depth slices', (id, perspective, slices) => {
    const m = DEVICE_MOCKUPS[id]
    expect(m.id).toBe(id)
    expect(devicePerspective(m)).toBe(perspective)
    expect(depthSliceCount(m)).toBe(slices)
    // the screen sits inside the bezel
    expect(m.screen.x + m.screen.width).toBeLessThanOrEqual(m.width)
    expect(m.screen.y + m.screen.height).toBeLessThanOrEqual(m.height)
  })

  it('draws only the known ids', () => {
    expect(findMockup('pixel-8')?.name).toBe('Pixel 8')
    for (const id of ['galaxy', 'constructor', '__proto__', undefined]) expect(findMockup(id)).toBeUndefined()
  })
})

describe('device drawing state', () => {
  it.each([
    ['soft', 'inset 0 0 0 2px rgba(255,255,255,0.04), 0 30px 50px rgba(0,0,0,0.25)'],
    ['hard', 'inset 0 0 0 2px rgba(255,255,255,0.04), 0 20px 30px rgba(0,0,0,0.5)'],
    ['none', 'inset 0 0 0 2px rgba(255,255,255,0.04)'],
    ['adaptive', 'inset 0 0 0 2px rgba(255,255,255,0.04), 16px 35px 40px rgba(0,0,0,0.35)'],
  ])('shadow %s at tilt (10°, −20°)', (shadow, css) => {
    expect(deviceShadow(shadow, { tiltX: 10, tiltY: -20 })).toBe(css)
  })

  it('cleans the layer id into a filter id', () => {
    expect(motionBlurFilterId('a b:c')).toBe('mb-abc')
    expect(motionBlurFilterId('x_Y-9')).toBe('mb-x_Y-9')
    expect(motionBlurFilterId('"><é')).toBe('mb-')
  })

  it('opens a 20-frame lid intro from −90° to 0° and shuts it with a lid outro', () => {
    const mac = DEVICE_MOCKUPS['macbook-pro']
    const laptop = device({ mockup: 'macbook-pro', durationInFrames: 100, intro: lid(20), outro: lid(10) })
    expect([0, 10, 20, 50, 95, 100].map((f) => lidAngle(mac, f, laptop)! + 0)).toEqual([-90, -45, 0, 0, -45, -90])
    expect(lidAngle(DEVICE_MOCKUPS['iphone-15'], 0, device({ intro: lid(20) }))).toBeUndefined()
    // eased with the intro curves; other effects leave the lid open
    expect(lidOpenness(5, 100, lid(20, 'easeIn'))).toBeCloseTo(introOutroEasing('easeIn')(0.25))
    expect(lidOpenness(0, 100, { effect: 'fade', durationInFrames: 20, easing: 'linear' })).toBe(1)
    // an intro longer than the layer opens over the layer's length
    expect(lidOpenness(5, 10, lid(30))).toBe(0.5)
  })

  it('leaves the lid out of the intro style and puts the fade into the outer box', () => {
    const laptop = device({ mockup: 'macbook-pro', intro: lid(20) })
    const frame = deviceFrameAt(0, laptop, DEVICE_MOCKUPS['macbook-pro'])
    expect(frame.anim.opacity).toBe(1)
    expect(frame.lidTransform).toBe('rotateX(-90deg)')
    expect(frame.sliceColors).toEqual([])
    const fading = deviceFrameAt(5, device({ tilt: { x: 5, y: 0, z: 0 }, intro: { effect: 'blur', durationInFrames: 10, easing: 'linear' } }), DEVICE_MOCKUPS['iphone-15'])
    expect(fading.filter).toBe('blur(12px)')
    expect(fading.sliceColors).toHaveLength(20)
    expect(fading.sliceColors[0]).toBe('rgba(8,8,10,0.9)')
  })

  it.each([
    ['facing the camera', 'iphone-15', { tilt: { x: 0, y: 0, z: 30 } }, 20, true, 'rotate(30deg)'],
    ['tilted about x', 'iphone-15', { tilt: { x: 0.5, y: 0, z: 0 } }, 20, false, 'rotateX(0.5deg) rotateY(0deg) rotateZ(0deg)'],
    ['tilted about y', 'pixel-8', { tilt: { x: 0, y: -3, z: 0 } }, 20, false, 'rotateX(0deg) rotateY(-3deg) rotateZ(0deg)'],
    ['with its lid open', 'macbook-pro', { intro: lid(20) }, 20, true, 'rotate(0deg)'],
    ['with its lid opening', 'macbook-pro', { intro: lid(20) }, 19, false, 'rotateX(0deg) rotateY(0deg) rotateZ(0deg)'],
  ] as const)('a device %s is drawn flat or in 3D', (_, mockup, over, f, flat, tilt) => {
    const d = deviceFrameAt(f, device({ mockup, ...over }), DEVICE_MOCKUPS[mockup])
    expect(d.flat).toBe(flat)
    expect(d.tiltTransform).toBe(tilt)
    // flat, nothing is left to need the 3D stack: no slices and no lid turn
    if (flat) expect([d.sliceColors, d.lidTransform]).toEqual([[], undefined])
    else expect(d.sliceColors.length + (d.lidTransform ? 1 : 0)).toBeGreaterThan(0)
  })

  it('turns the camera into 3D for the frames of a tilting move only', () => {
    const pan: CameraSegment = {
      id: 's', category: 'tilt', startFrame: 10, durationInFrames: 20, focusX: 0.5, focusY: 0.5, zoom: 1, tiltX: 12, tiltY: -8,
      rampInFrames: 5, rampOutFrames: 5, easing: 'linear', label: '',
    }
    const d = device({ cameraSegments: [pan] })
    expect([0, 10, 11, 20, 29, 30, 40].map((f) => deviceFrameAt(f, d, DEVICE_MOCKUPS['iphone-15']).flat)).toEqual([true, true, false, false, false, true, true])
  })

  it('blurs along the camera move only while it moves', () => {
    const pan: CameraSegment = {
      id: 's', category: 'zoom', startFrame: 0, durationInFrames: 100, focusX: 0, focusY: 0.5, zoom: 1,
      rampInFrames: 20, rampOutFrames: 0, easing: 'linear', label: '',
    }
    const d = device({ id: 'a b:c', motionBlur: true, cameraSegments: [pan] })
    const m = DEVICE_MOCKUPS['iphone-15']
    // x moves 195 px over 20 frames: 9.75 px a frame, blurred 0.6 × that horizontally
    expect(motionBlurAt(10, d, m)).toEqual({ blurX: expect.closeTo(5.85), blurY: 0 })
    expect(motionBlurAt(50, d, m)).toBeUndefined()
    const moving = deviceFrameAt(10, d, m)
    expect(moving.motionBlur).toMatchObject({ id: 'mb-abc' })
    expect(moving.filter).toBe('url(#mb-abc)')
    expect(deviceFrameAt(10, { ...d, motionBlur: false }, m).filter).toBeUndefined()
    // a hard cut is capped
    const cut = device({ cameraSegments: [{ ...pan, focusX: -1, rampInFrames: 1 }] })
    expect(motionBlurAt(1, cut, m)!.blurX).toBe(60)
  })

  it('shows the owned videos in order, skipping hidden, unknown and other layers', () => {
    const layers = [
      { id: 'v1', type: 'video' },
      { id: 'r1', type: 'screen-recording' },
      { id: 'h', type: 'video', hidden: true },
      { id: 't', type: 'text' },
    ] as Layer[]
    const owned = ownedVideos({ videoLayerIds: ['r1', 'missing', 'h', 't', 'v1'] }, { layers })
    expect(owned.map((l) => l.id)).toEqual(['r1', 'v1'])
  })
})
