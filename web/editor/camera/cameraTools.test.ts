import { describe, expect, it } from 'vitest'
import { DEVICE_MOCKUPS } from '@/composition/devices/deviceMockups'
import { CAMERA_SEGMENT_PRESETS } from '@/model/presets/cameraPresets'
import { testCameraSegment, testDevice } from '@/model/testing/fixtures'
import type { CursorTrack } from '@/model/records'
import { filterCameraPresets, focusFromPointer, focusPickerSize, isSnapPointActive, parseFocusInput, presetPreviewTransform, presetZoomBadge, segmentAtPlayhead, segmentRanges, segmentSubline, SNAP_FOCUS_POINTS } from './cameraTools'
import { focusSamplesFromTrack, generatedMessage, replaceQuestion } from './autoCameraTrack'
import { rampBarParts } from '@/editor/session'

describe('focus geometry', () => {
  it.each([
    ['macbook-pro', 71],
    ['iphone-15', 238],
  ] as const)('the picker for %s is 110 × %i px', (mockup, height) => {
    const size = focusPickerSize(DEVICE_MOCKUPS[mockup])
    expect(size.width).toBe(110)
    expect(Math.floor(size.height)).toBe(height)
  })

  it.each([
    [{ x: 65, y: 30 }, { focusX: 0.5, focusY: 0.2 }],
    [{ x: -40, y: 500 }, { focusX: 0, focusY: 1 }],
  ])('a pointer at %o sets %o', (pointer, expected) => {
    expect(focusFromPointer(pointer, { left: 10, top: 10, width: 110, height: 100 })).toEqual(expected)
  })

  it('highlights a snap cell only within 0.02 of its point', () => {
    const topRight = SNAP_FOCUS_POINTS[2]
    expect(topRight).toEqual({ label: 'Top-right', x: 0.85, y: 0.15 })
    expect(isSnapPointActive(topRight, { focusX: 0.86, focusY: 0.14 })).toBe(true)
    expect(isSnapPointActive(topRight, { focusX: 0.87, focusY: 0.15 })).toBe(false)
  })
})

describe('segment editor rules', () => {
  it.each([
    [10, 20, 100, { inPct: 10, holdPct: 70, outPct: 20 }],
    [60, 60, 100, { inPct: 60, holdPct: 0, outPct: 60 }],
    [0, 0, 0, { inPct: 0, holdPct: 100, outPct: 0 }],
  ])('ramp bar of %i/%i over %i frames', (rampIn, rampOut, length, expected) => {
    expect(rampBarParts(rampIn, rampOut, length)).toEqual(expected)
  })

  it('keeps a segment no shorter than its ramps and eight frames, and lets a stretched one keep its place', () => {
    const ramped = segmentRanges(testCameraSegment({ rampInFrames: 15, rampOutFrames: 15, durationInFrames: 60 }), 300)
    expect(ramped.length).toEqual({ min: 31, max: 300 })
    expect(ramped.ramp.max).toBe(30)
    expect(segmentRanges(testCameraSegment({ durationInFrames: 20 }), 300).length.min).toBe(8)
    // a segment already past the device's end keeps start and length reachable
    const overlong = segmentRanges(testCameraSegment({ startFrame: 280, durationInFrames: 45 }), 300)
    expect(overlong.start.max).toBe(280)
    expect(overlong.length.max).toBe(45)
  })

  it.each([
    [{ category: 'closeup' as const, zoom: 1.7 }, 'closeup · 1.70×'],
    [{ category: 'tilt' as const, zoom: 1, tiltX: 18, tiltZ: -15 }, 'tilt · 18° -15°'],
    [{ category: 'tilt' as const, zoom: 1, tiltY: 0 }, 'tilt · —'],
  ])('subline of %o', (segment, text) => {
    expect(segmentSubline(segment)).toBe(text)
  })

  it.each([
    ['0.25', 0.25],
    ['1.7', 1],
    ['-3', 0],
    ['abc', null],
    ['', null],
  ])('numeric focus %s', (text, value) => {
    expect(parseFocusInput(text)).toBe(value)
  })

  it('picks the first segment holding the playhead, ends included', () => {
    const a = testCameraSegment({ id: 'a', startFrame: 0, durationInFrames: 50 })
    const b = testCameraSegment({ id: 'b', startFrame: 50, durationInFrames: 50 })
    expect(segmentAtPlayhead([a, b], 50)?.id).toBe('a')
    expect(segmentAtPlayhead([a, b], 51)?.id).toBe('b')
    expect(segmentAtPlayhead([a, b], 101)).toBeUndefined()
  })
})

describe('camera moves library', () => {
  it.each([
    ['all', 'corner', ['Top-left', 'Top-right', 'Bottom-left', 'Bottom-right']],
    ['tilt', 'corner', []],
    ['all', '  CORNER ', ['Top-left', 'Top-right', 'Bottom-left', 'Bottom-right']],
  ] as const)('%s with "%s"', (category, search, names) => {
    expect(filterCameraPresets(CAMERA_SEGMENT_PRESETS, category, search).map((p) => p.name)).toEqual(names)
  })

  it('keeps table order and everything of a category for an empty search', () => {
    const zooms = filterCameraPresets(CAMERA_SEGMENT_PRESETS, 'zoom', '')
    expect(zooms).toEqual(CAMERA_SEGMENT_PRESETS.filter((p) => p.category === 'zoom'))
  })

  it.each([
    [1.6, '1.6×'],
    [1.05, null],
    [1, null],
    [undefined, null],
    [0.85, 'wide'],
  ])('zoom badge of %s', (zoom, badge) => {
    expect(presetZoomBadge(zoom)).toBe(badge)
  })

  it('tilts the preview only when the preset tilts', () => {
    expect(presetPreviewTransform({ tiltX: 10, tiltZ: -15 })).toBe('perspective(160px) rotateX(6deg) rotateY(0deg) rotateZ(-15deg)')
    expect(presetPreviewTransform({})).toBeUndefined()
  })
})

describe('cursor track for the automatic camera', () => {
  const track: CursorTrack = {
    version: 1,
    fps: 30,
    samples: [
      { frame: 9, x: 0, y: 0 },
      { frame: 10, x: 960, y: 540 },
      { frame: 69, x: 1920, y: 1080 },
      { frame: 70, x: 100, y: 100 },
    ],
    clicks: [{ frame: 40, x: 480, y: 270, button: 'left' }],
  }
  const recording = { startFrame: 20, durationInFrames: 60, trimStartFrame: 10, recordedWidth: 1920, recordedHeight: 1080 }

  it('maps into device frames and keeps only what the trimmed clip shows', () => {
    const { clicks, samples } = focusSamplesFromTrack(track, recording, { startFrame: 10, durationInFrames: 200 })
    expect(clicks).toEqual([{ frame: 40, fx: 0.25, fy: 0.25 }])
    expect(samples).toEqual([
      { frame: 10, fx: 0.5, fy: 0.5 },
      { frame: 69, fx: 1, fy: 1 },
    ])
  })

  it('drops entries outside the device span', () => {
    const { samples } = focusSamplesFromTrack(track, recording, { startFrame: 15, durationInFrames: 50 })
    expect(samples.map((s) => s.frame)).toEqual([5])
  })

  it.each([
    [0, 'Generated 0 camera moves.'],
    [1, 'Generated 1 camera move.'],
    [2, 'Generated 2 camera moves.'],
  ])('message for %i', (count, text) => {
    expect(generatedMessage(count)).toBe(text)
  })

  it('asks whenever segments, an intro or an outro would be replaced', () => {
    const lid = { effect: 'lid' as const, durationInFrames: 36, easing: 'easeOut' as const }
    expect(replaceQuestion(testDevice())).toBeNull()
    expect(replaceQuestion(testDevice({ cameraSegments: [testCameraSegment()] }))?.title).toBe('Replace the existing camera moves with auto-generated ones?')
    expect(replaceQuestion(testDevice({ cameraSegments: [testCameraSegment()], intro: lid, outro: lid }))?.description).toBe(
      "The device's intro and outro will be replaced as well.",
    )
    expect(replaceQuestion(testDevice({ outro: lid }))?.title).toBe("Replace the device's outro with an auto-generated one?")
  })
})
