import { describe, expect, it } from 'vitest'
import { BACKGROUND_CATEGORIES, type BackgroundLibrary } from '../backgroundLibraryTypes'
import { DEFAULT_TEXT_STYLE } from '../textStyle'
import { BACKGROUND_SWATCHES, BUILT_IN_BACKGROUND_PRESETS, libraryBackgroundPresets } from './backgrounds'
import {
  CAMERA_CATEGORIES,
  CAMERA_MOTION_PRESETS,
  CAMERA_SEGMENT_PRESETS,
  COMBO_PRESETS,
  TILT_PRESETS,
  ZOOM_PRESETS,
  blankCameraSegment,
  findCameraMotionPreset,
  makeKeyframe,
  segmentFromPreset,
} from './cameraPresets'
import { TEXT_GRADIENTS, TEXT_STYLE_PRESETS, textGradientPatch } from './textPresets'

const PHOTO_COUNTS = { abstract: 67, gradient: 15, liquid: 17, geometric: 12, minimal: 9, nature: 8, space: 2, texture: 4 }

const fakeLibrary = Object.fromEntries(
  BACKGROUND_CATEGORIES.map((c) => [
    c,
    Array.from({ length: PHOTO_COUNTS[c] }, (_, i) => ({ file: `${c}-${i}.jpg`, title: `${c} ${i}`, width: 4000, height: 3000 })),
  ]),
) as unknown as BackgroundLibrary

describe('background presets', () => {
  it('has the table counts and order', () => {
    expect(BACKGROUND_SWATCHES.map((s) => s.id)).toEqual(['sunset', 'ocean', 'lavender', 'forest', 'midnight', 'peach', 'mono-light', 'mono-dark'])
    expect(BUILT_IN_BACKGROUND_PRESETS).toHaveLength(15)
    expect(BUILT_IN_BACKGROUND_PRESETS.slice(-3).map((p) => [p.id, p.dynamic])).toEqual([
      ['bg-video', 'video-bg'],
      ['bg-image', 'image-bg'],
      ['bg-adaptive', 'adaptive'],
    ])
    expect(BUILT_IN_BACKGROUND_PRESETS.find((p) => p.id === 'bg-purple')?.tags).toBeUndefined()
  })

  it('makes one photo preset per library photo, category by category', () => {
    const presets = libraryBackgroundPresets(fakeLibrary)
    expect(presets).toHaveLength(134)
    expect(presets[0].id).toBe('lib-abstract-0')
    expect(presets[66].id).toBe('lib-abstract-66')
    expect(presets[67].id).toBe('lib-gradient-0')
    expect(presets[133].id).toBe('lib-texture-3')
    expect(presets[67]).toEqual({
      id: 'lib-gradient-0',
      name: 'gradient 0',
      description: 'gradient · library',
      background: {
        kind: 'effect',
        effect: { kind: 'image-bg', url: '/backgrounds/gradient/gradient-0.jpg', blur: 0, fit: 'cover' },
        seed: 0,
        baseColor: '#0a0a0a',
        opacity: 1,
      },
      tags: ['gradient', 'library', 'image'],
    })
  })
})

describe('camera segment presets', () => {
  it('joins the three tables with their categories', () => {
    expect([ZOOM_PRESETS.length, TILT_PRESETS.length, COMBO_PRESETS.length, CAMERA_SEGMENT_PRESETS.length]).toEqual([14, 16, 12, 42])
    expect(new Set(CAMERA_SEGMENT_PRESETS.map((p) => p.id)).size).toBe(42)
    expect(CAMERA_CATEGORIES.map((c) => c.name)).toEqual(['Zoom', 'Tilt', 'Combo'])
    expect(TILT_PRESETS.every((p) => p.category === 'tilt' && p.zoom === undefined && p.focusX === undefined)).toBe(true)
    expect(COMBO_PRESETS.every((p) => p.category === 'closeup' && p.tiltZ === undefined)).toBe(true)
    expect(TILT_PRESETS.find((p) => p.id === 'roll-r')).toEqual({
      id: 'roll-r',
      name: 'Roll R',
      description: 'Combined spin + tilt',
      tiltY: 15,
      tiltZ: 25,
      tags: ['roll', 'spin'],
      category: 'tilt',
    })
  })

  const center = ZOOM_PRESETS.find((p) => p.id === 'center')!
  const tiltLeft = TILT_PRESETS.find((p) => p.id === 'tilt-left')!

  it.each([
    // start, length, fps → startFrame, rampIn, rampOut, length
    [0, 120, 60, 0, 0, 24, 120],
    [30, 120, 60, 30, 24, 24, 120],
    [0, 10, 60, 0, 0, 24, 25],
    [30, 10, 60, 30, 24, 24, 49],
    [-5, 3, 10, 0, 0, 6, 7],
    [2.5, 40.5, 30, 3, 12, 12, 41],
  ])('segmentFromPreset at %d for %d frames at %d fps', (start, length, fps, startFrame, rampIn, rampOut, duration) => {
    const s = segmentFromPreset(center, start, length, fps)
    expect(s).toMatchObject({ startFrame, rampInFrames: rampIn, rampOutFrames: rampOut, durationInFrames: duration })
  })

  it('segmentFromPreset copies the preset values and defaults the rest', () => {
    const zoom = segmentFromPreset(center, 0, 120, 60)
    expect(zoom).toMatchObject({ category: 'zoom', focusX: 0.5, focusY: 0.5, zoom: 1.5, easing: 'easeInOut', label: 'Center' })
    expect(Object.keys(zoom).filter((k) => k.startsWith('tilt'))).toEqual([])
    const tilt = segmentFromPreset(tiltLeft, 0, 120, 60)
    expect(tilt).toMatchObject({ category: 'tilt', focusX: 0.5, focusY: 0.5, zoom: 1, tiltY: -25, label: 'Tilt L' })
    expect('tiltX' in tilt || 'tiltZ' in tilt).toBe(false)
    expect(tilt.id).not.toBe(zoom.id)
  })

  it.each([
    [30, 11, 23],
    [10, 6, 13],
    [60, 21, 43],
  ])('blankCameraSegment at %d fps: ramps %d, length at least %d', (fps, ramp, minLength) => {
    expect(blankCameraSegment(0, 1, fps)).toMatchObject({ rampInFrames: ramp, rampOutFrames: ramp, durationInFrames: minLength })
    expect(blankCameraSegment(-3, 500, fps)).toMatchObject({
      startFrame: 0,
      durationInFrames: 500,
      category: 'zoom',
      zoom: 1.4,
      focusX: 0.5,
      focusY: 0.5,
      easing: 'easeInOut',
      label: 'Custom',
    })
  })
})

describe('camera motion presets', () => {
  const device = { scale: 0.8, x: 12, y: -7, tilt: { x: 1, y: 2, z: 3 } }
  const frames = (id: string, d: number) => findCameraMotionPreset(id)!.build(d, device).map((k) => k.frame)

  it('lists the nine presets', () => {
    expect(CAMERA_MOTION_PRESETS.map((p) => p.id)).toEqual([
      'static', 'ken-burns', 'punch-in', 'reveal', 'orbit', 'tilt-parallax', 'auto-emphasis', 'pan-left', 'pan-up',
    ])
    expect(findCameraMotionPreset('custom')).toBeUndefined()
  })

  it.each([
    ['punch-in', 10, [0, 5, 6, 9]],
    ['punch-in', 1, [0, 0, 0, 0]],
    ['punch-in', 100, [0, 55, 65, 99]],
    ['auto-emphasis', 100, [0, 15, 85, 99]],
    ['orbit', 7, [0, 3, 6]],
    ['ken-burns', 300, [0, 299]],
    ['static', 300, []],
  ])('%s on a %d-frame device keys frames %j', (id, d, expected) => {
    expect(frames(id, d)).toEqual(expected)
  })

  it('takes the values a keyframe does not set from the device', () => {
    const [first, , snap] = findCameraMotionPreset('punch-in')!.build(10, device)
    expect(first).toMatchObject({ frame: 0, scale: 1, x: 12, y: -7, tiltX: 1, tiltY: 2, tiltZ: 3, easing: 'linear' })
    expect(snap).toMatchObject({ scale: 1.4, easing: 'easeOut' })
    expect(makeKeyframe(4, { tiltY: 9 }, undefined, device)).toMatchObject({ frame: 4, scale: 0.8, tiltY: 9, easing: 'easeInOut' })
  })
})

describe('text presets', () => {
  it('has the gradient and quick style tables', () => {
    expect(TEXT_GRADIENTS.map((g) => g.id)).toEqual(['none', 'sunset', 'aurora', 'ocean', 'gold', 'candy', 'fire', 'ice', 'chrome'])
    expect(TEXT_STYLE_PRESETS).toHaveLength(12)
    for (const p of TEXT_STYLE_PRESETS) {
      expect(p.patch.stylePreset).toBe(p.id)
      expect(Object.keys(p.patch).sort()).toEqual(Object.keys(DEFAULT_TEXT_STYLE).sort())
    }
  })

  it('quick styles carry their own gradient colours over the defaults', () => {
    const poster = TEXT_STYLE_PRESETS.find((p) => p.id === 'poster')!.patch
    expect(poster).toMatchObject({ textGradient: 'sunset', gradientFrom: '#fde68a', fontSize: 120, textTransform: 'uppercase' })
    // untouched keys keep the defaults
    expect(poster.backgroundOpacity).toBe(0)
    expect(TEXT_STYLE_PRESETS.find((p) => p.id === 'outline')!.patch).toMatchObject({ textOpacity: 0, textStrokeWidth: 2 })
  })

  it('textGradientPatch sets the five gradient keys; Solid switches back to white', () => {
    expect(textGradientPatch(TEXT_GRADIENTS[1])).toEqual({
      textGradient: 'sunset',
      gradientFrom: '#fde047',
      gradientVia: '#fb7185',
      gradientTo: '#8b5cf6',
      gradientAngle: 135,
    })
    expect(textGradientPatch(TEXT_GRADIENTS[0])).toEqual({
      textGradient: 'none',
      gradientFrom: '#ffffff',
      gradientVia: '#ffffff',
      gradientTo: '#ffffff',
      gradientAngle: 135,
    })
  })
})
