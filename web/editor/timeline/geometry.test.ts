import { describe, expect, it } from 'vitest'
import { fitZoom, formatRulerLabel, formatTimecode, frameAtTrackX, rulerTicks, timelineScale, wheelZoom, HEADER_WIDTH } from './geometry'

describe('timeline geometry', () => {
  it('maps frames to pixels at the zoom', () => {
    const scale = timelineScale(600, 60, 1)
    expect(scale.trackWidth).toBe(400)
    expect(30 * scale.pxPerFrame).toBeCloseTo(20)
  })

  it.each([
    [36, 30, '0:01.20'],
    [3750, 60, '1:02.50'],
    [90, 60, '0:01.50'],
    [0, 24, '0:00.00'],
    [7, 30, '0:00.23'],
    [3599, 60, '0:59.98'],
  ])('formatTimecode(%i, %i) is %s', (frame, fps, text) => {
    expect(formatTimecode(frame, fps)).toBe(text)
  })

  it('reads every frame of a minute at the common rates without losing a hundredth', () => {
    for (const fps of [24, 30, 60]) {
      for (let f = 0; f < 60 * fps; f++) {
        const exact = Math.floor((f * 100) / fps) // whole hundredths, in integers
        const [, rest] = formatTimecode(f, fps).split(':')
        expect(Math.round(Number(rest) * 100)).toBe(exact)
      }
    }
  })

  it.each([
    // duration, zoom, labels of the major ticks
    [10, 1, ['0.0s', '0:04', '0:08']],
    [60, 0.25, ['0.0s', '0:20', '0:40', '1:00']],
    [2, 8, ['0.0s', '0.5s', '0:01', '0:02', '0:02']],
  ])('ruler of %is at zoom %f', (durationSec, zoom, labels) => {
    const majors = rulerTicks(durationSec, zoom).filter((t) => t.major)
    expect(majors.map((t) => formatRulerLabel(t.sec))).toEqual(labels)
  })

  it('labels minutes past the first', () => {
    expect(formatRulerLabel(65)).toBe('1:05')
  })

  it.each([
    [968, 20, 1],
    [968, 1, 8],
    [200, 600, 0.25],
  ])('fits a %i px area on %is at zoom %f', (width, sec, zoom) => {
    expect(fitZoom(width, sec)).toBeCloseTo(zoom)
  })

  it('keeps the frame under the pointer while wheel-zooming, and stops at the bound', () => {
    const fps = 60
    // frame 300 at zoom 1 is 200 px into the track; scrolled 0, so the pointer is at HEADER_WIDTH + 200
    const pointerX = HEADER_WIDTH + 200
    const step = wheelZoom({ zoom: 1, deltaY: -1, fps, pointerX, scrollLeft: 0 })!
    expect(step.zoom).toBeCloseTo(1.1)
    const frameUnderPointer = (pointerX + step.scrollLeft - HEADER_WIDTH) / timelineScale(1, fps, step.zoom).pxPerFrame
    expect(frameUnderPointer).toBeCloseTo(300)
    expect(wheelZoom({ zoom: 8, deltaY: -1, fps, pointerX, scrollLeft: 0 })).toBeNull()
    expect(wheelZoom({ zoom: 1, deltaY: 3, fps, pointerX, scrollLeft: 0 })!.zoom).toBeCloseTo(1 / 1.1)
  })

  it('keeps a scrubbed frame inside the project', () => {
    const scale = timelineScale(600, 60, 1)
    expect(frameAtTrackX(-20, scale, 600)).toBe(0)
    expect(frameAtTrackX(1000, scale, 600)).toBe(599)
    expect(frameAtTrackX(20, scale, 600)).toBe(30)
  })
})
