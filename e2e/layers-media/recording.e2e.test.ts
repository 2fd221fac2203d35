import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import type { Layer, Project, VideoLayer } from '../../web/model/project'
import type { CursorTrack } from '../../web/model/records'
import { startStillHarness, type Still, type StillHarness } from '../motion/stillHarness'
import { bytesRoute } from '../motion/staticServer'
import { blueRecording, markerAt, project, recordingLayer, track } from './fixtures'

type Rgb = [number, number, number, number]
const near = (p: Rgb, [r, g, b]: [number, number, number], tol = 40) =>
  Math.abs(p[0] - r) <= tol && Math.abs(p[1] - g) <= tol && Math.abs(p[2] - b) <= tol
const RED: [number, number, number] = [255, 0, 0]
const BLUE: [number, number, number] = [0, 0, 255]
const WHITE: [number, number, number] = [255, 255, 255]
const BLACK: [number, number, number] = [0, 0, 0]

describe('screen recording with its cursor and clicks', () => {
  let harness: StillHarness
  let url: string

  beforeAll(async () => {
    harness = await startStillHarness()
    harness.server.route('/media/rec.mp4', bytesRoute('video/mp4', blueRecording()))
    url = `${harness.server.url}/media/rec.mp4`
  })
  afterAll(async () => {
    await harness?.close()
  })

  const render = (layers: Layer[], frame: number, cursorTrack?: CursorTrack, over: Partial<Project> = {}): Promise<Still> => {
    const props: RenderInputProps = {
      project: project(layers, over),
      assetUrls: { 'a-rec': url },
      cursorTracks: cursorTrack ? { 'a-rec': cursorTrack } : undefined,
    }
    return harness.renderStill(props, frame)
  }

  it('draws the recording at the shown media frame with a red dot cursor at the interpolated position', async () => {
    const samples = [
      { frame: 0, x: 100, y: 100 },
      { frame: 20, x: 300, y: 200 },
    ]
    const still = await render([recordingLayer()], 10, track({ samples }))
    expect(still.pixel(200, 150)).toSatisfy((p: Rgb) => near(p, RED)) // halfway between the samples
    expect(still.pixel(100, 100)).toSatisfy((p: Rgb) => near(p, BLUE))
    const m = markerAt(10)
    expect(still.pixel(m.x, m.y)).toSatisfy((p: Rgb) => near(p, WHITE))
  })

  it('with a trim of 5 shows the picture and the cursor sample of source frame 15 at local frame 10', async () => {
    const samples = [
      { frame: 10, x: 100, y: 300 },
      { frame: 20, x: 200, y: 300 },
    ]
    const still = await render([recordingLayer({ trimStartFrame: 5 })], 10, track({ samples }))
    expect(still.pixel(150, 300)).toSatisfy((p: Rgb) => near(p, RED))
    expect(still.pixel(100, 300)).toSatisfy((p: Rgb) => near(p, BLUE))
    const m = markerAt(15)
    expect(still.pixel(m.x, m.y)).toSatisfy((p: Rgb) => near(p, WHITE))
  })

  it('keeps the cursor of a 60 fps track on the picture of a 30 fps project', async () => {
    // The track follows the marker at twice the frame count: track frame k is picture frame k / 2.
    const samples = Array.from({ length: 241 }, (_, k) => ({ frame: k, ...markerAt(k / 2) }))
    const layer = recordingLayer({ cursor: { ...recordingLayer().cursor, sizePx: 12 } })
    const still = await render([layer], 25, track({ fps: 60, samples }))
    const m = markerAt(25)
    expect(still.pixel(m.x, m.y)).toSatisfy((p: Rgb) => near(p, RED))
    expect(still.pixel(m.x - 7, m.y - 7)).toSatisfy((p: Rgb) => near(p, WHITE)) // the marker around it
  })

  it('keeps the cursor on the picture when a landscape recording covers a portrait project', async () => {
    // 640 × 360 covering 360 × 640: scaled by 16/9 and cropped at the sides; marker 55 lands in the middle.
    const m = markerAt(55)
    const layer = recordingLayer({ cursor: { ...recordingLayer().cursor, sizePx: 12 } })
    const still = await render([layer], 55, track({ samples: [{ frame: 0, ...m }] }), { resolution: { width: 360, height: 640 } })
    expect(still.pixel(180, 320)).toSatisfy((p: Rgb) => near(p, RED))
    expect(still.pixel(180 - 10, 320 - 10)).toSatisfy((p: Rgb) => near(p, WHITE))
    expect(still.pixel(180 - 20, 320 - 20)).toSatisfy((p: Rgb) => near(p, BLUE))
  })

  it('draws identical frames whatever the smoothing', async () => {
    const samples = [
      { frame: 0, x: 50, y: 50 },
      { frame: 30, x: 500, y: 300 },
    ]
    const at = (smoothing: number) =>
      render([recordingLayer({ cursor: { ...recordingLayer().cursor, smoothing } })], 7, track({ samples }))
    const [a, b] = [await at(0), await at(0.9)]
    expect(a.png.equals(b.png)).toBe(true)
  })

  it('shows a click at frame 100 on a layer trimmed by 40 from local frame 60, fading out by its end', async () => {
    const layer = recordingLayer({
      trimStartFrame: 40,
      cursor: { ...recordingLayer().cursor, visible: false },
      clicks: { style: 'pulse', color: '#00ff00', size: 60, durationFrames: 20 },
    })
    const t = track({ clicks: [{ frame: 100, x: 320, y: 300, button: 0 }, { frame: 20, x: 100, y: 300, button: 0 }] })
    const before = await render([layer], 59, t)
    const first = await render([layer], 60, t)
    const late = await render([layer], 79, t)
    expect(before.pixel(320, 300)).toSatisfy((p: Rgb) => near(p, BLUE))
    expect(first.pixel(320, 300)[1]).toBeGreaterThan(200) // green screened over the blue
    expect(late.pixel(320, 300)[1]).toBeLessThan(30) // almost faded away
    expect(first.pixel(100, 300)).toSatisfy((p: Rgb) => near(p, BLUE)) // recorded before the trim point: never drawn
  })

  it('takes the chosen cursor colour and leaves the cursor out without a track', async () => {
    const samples = [{ frame: 0, x: 320, y: 300 }]
    const green = recordingLayer({ cursor: { ...recordingLayer().cursor, preset: 'macos-arrow', color: '#00ff00', sizePx: 64 } })
    // The arrow's hotspot is at (5/32, 3/32) of the picture; its body lies below and to the right.
    const still = await render([green], 0, track({ samples }))
    expect(still.pixel(320 + 6, 300 + 20)).toSatisfy((p: Rgb) => near(p, [0, 255, 0]))
    const none = await render([green], 0)
    expect(none.pixel(320 + 6, 300 + 20)).toSatisfy((p: Rgb) => near(p, BLUE))
  })

  it('places and scales a video layer, and draws nothing without a URL', async () => {
    const video: VideoLayer = {
      id: 'v',
      type: 'video',
      name: 'Video',
      startFrame: 0,
      durationInFrames: 120,
      transitions: [],
      assetId: 'a-rec',
      trimStartFrame: 0,
      x: 100,
      y: 0,
      scale: 0.5,
      opacity: 1,
    }
    const still = await render([video], 0)
    expect(still.pixel(20, 180)).toSatisfy((p: Rgb) => near(p, BLACK)) // outside the shrunk box
    expect(still.pixel(300, 100)).toSatisfy((p: Rgb) => near(p, BLUE))
    expect(still.pixel(500, 100)).toSatisfy((p: Rgb) => near(p, BLUE)) // moved right by 100 px
    const unlinked = await render([{ ...video, assetId: 'missing' }], 0)
    expect(unlinked.pixel(320, 100)).toSatisfy((p: Rgb) => near(p, BLACK))
  })
})
