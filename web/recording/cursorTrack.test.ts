import { describe, expect, it } from 'vitest'
import { msToFrame, recordingLengthFrames, toCursorTrack } from './cursorTrack'
import type { ClickEvent, CursorSample, RecordingResult } from './types'

const result = (patch: Partial<RecordingResult>): RecordingResult => ({
  outputPath: '/tmp/r.mp4',
  width: 1280,
  height: 720,
  durationMs: 1000,
  fps: 30,
  backingScaleFactor: 1,
  cropXLogical: 0,
  cropYLogical: 0,
  cursorTrack: [],
  clicks: [],
  ...patch,
})

const at = (tMs: number, x = 0, y = 0): CursorSample => ({ tMs, x, y })

describe('recorder milliseconds as project frames', () => {
  it.each([
    [0, 30, 0],
    [16, 30, 0], // 0.48
    [17, 30, 1], // 0.51
    [50, 30, 2], // exactly 1.5: halves round up
    [250, 30, 8], // exactly 7.5
    [1000, 60, 60],
    [25, 60, 2], // exactly 1.5 at 60 fps
  ])('%d ms at %d fps is frame %d', (tMs, fps, frame) => {
    expect(msToFrame(tMs, fps)).toBe(frame)
  })

  it.each([
    [10, 30, 1], // rounds to 0, but a layer is never empty
    [0, 30, 1],
    [2000, 30, 60],
    [1016, 30, 30],
    [1017, 30, 31],
  ])('a recording of %d ms at %d fps lasts %d frames', (ms, fps, frames) => {
    expect(recordingLengthFrames(ms, fps)).toBe(frames)
  })
})

describe('toCursorTrack', () => {
  it('keeps the first sample of each frame, compared with the sample before it', () => {
    const track = toCursorTrack(result({ cursorTrack: [at(0, 1), at(10, 2), at(20, 3), at(40, 4), at(50, 5)] }), 30)
    expect(track.samples).toEqual([
      { frame: 0, x: 1, y: 0 },
      { frame: 1, x: 3, y: 0 },
      { frame: 2, x: 5, y: 0 },
    ])
    expect(track).toMatchObject({ version: 1, fps: 30 })
  })

  it.each([
    ['region origin and scale 2', { cropXLogical: 200, cropYLogical: 100, backingScaleFactor: 2 }, [260, 130], [120, 60]],
    ['scale 0 counts as 1', { cropXLogical: 200, cropYLogical: 100, backingScaleFactor: 0 }, [260, 130], [60, 30]],
    ['fractional scale keeps fractions', { backingScaleFactor: 1.5 }, [101, 33], [151.5, 49.5]],
    ['outside the area stays out of range', { cropXLogical: 200, cropYLogical: 100, backingScaleFactor: 2 }, [150, 900], [-100, 1600]],
    [
      'missing origin and scale',
      { cropXLogical: undefined, cropYLogical: undefined, backingScaleFactor: undefined },
      [7, 9],
      [7, 9],
    ],
  ] as const)('maps points to video pixels: %s', (_, patch, [x, y], expected) => {
    const r = result({ ...(patch as Partial<RecordingResult>), cursorTrack: [at(0, x, y)], clicks: [{ ...at(0, x, y), button: 'left', kind: 'down' }] })
    const track = toCursorTrack(r, 30)
    expect(track.samples[0]).toEqual({ frame: 0, x: expected[0], y: expected[1] })
    expect(track.clicks[0]).toEqual({ frame: 0, x: expected[0], y: expected[1], button: 'left' })
  })

  it('keeps every press with its button and drops releases, without thinning per frame', () => {
    const click = (tMs: number, button: ClickEvent['button'], kind: ClickEvent['kind']): ClickEvent => ({ ...at(tMs, tMs, 1), button, kind })
    const track = toCursorTrack(
      result({
        clicks: [click(100, 'left', 'down'), click(150, 'left', 'up'), click(160, 'right', 'down'), click(161, 'middle', 'down'), click(170, 'other', 'up')],
      }),
      30,
    )
    expect(track.clicks).toEqual([
      { frame: 3, x: 100, y: 1, button: 'left' },
      { frame: 5, x: 160, y: 1, button: 'right' },
      { frame: 5, x: 161, y: 1, button: 'middle' },
    ])
  })

  it('gives empty lists for a recording without mouse activity', () => {
    expect(toCursorTrack(result({}), 24)).toEqual({ version: 1, fps: 24, samples: [], clicks: [] })
  })
})
