import { describe, expect, it } from 'vitest'
import { cameraSegmentMinDuration, clampToRange, counterDurationRange, devicePositionRanges, EDIT_RANGES, textPositionRanges } from './editRanges'

describe('edit ranges', () => {
  it('clamps into fixed ranges, open-ended where there is no upper bound', () => {
    expect(clampToRange(5, EDIT_RANGES.video.scale)).toBe(2)
    expect(clampToRange(0.1, EDIT_RANGES.text.scale)).toBe(0.2)
    expect(clampToRange(2, EDIT_RANGES.clicks.durationFrames)).toBe(4)
    expect(clampToRange(600, EDIT_RANGES.clicks.durationFrames)).toBe(600)
  })

  it('positions follow the canvas; a device far out keeps room around it', () => {
    const canvas = { width: 1080, height: 1920 }
    expect(textPositionRanges(canvas)).toEqual({ x: { min: -540, max: 540 }, y: { min: -960, max: 960 } })
    expect(devicePositionRanges(canvas, { x: 0, y: 0 })).toEqual({ x: { min: -1080, max: 1080 }, y: { min: -1920, max: 1920 } })
    expect(devicePositionRanges(canvas, { x: -1500, y: 10 }).x).toEqual({ min: -1600, max: 1600 })
  })

  it.each([
    [60, 15, 600],
    [30, 8, 300],
    [25, 6, 250],
  ])('a counter at %d fps lasts %d to %d frames', (fps, min, max) => {
    expect(counterDurationRange(fps)).toEqual({ min, max })
  })

  it.each([
    [0, 0, 8],
    [12, 12, 25],
  ])('a camera segment with ramps %d and %d lasts at least %d', (rampInFrames, rampOutFrames, min) => {
    expect(cameraSegmentMinDuration({ rampInFrames, rampOutFrames })).toBe(min)
  })
})
