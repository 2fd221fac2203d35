// The editor shows what the export writes: one project holding every kind of layer is drawn by the
// render page in the app's engine (WebKitGTK, media through <video> as the preview plays it) and in
// the export's Chromium (clip pictures from ffmpeg stills, as the render worker draws them); the
// stills of each frame must match within a small tolerance.
import { execFileSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import {
  newBlurLayer,
  newLottieLayer,
  newScreenRecordingLayer,
  newShapeLayer,
  newTextLayer,
  newTransitionLayer,
} from '../../web/model/layerDefaults'
import type { Layer } from '../../web/model/project'
import { testDevice, testProject } from '../../web/model/testing/fixtures'
import { bytesRoute } from '../motion/staticServer'
import { decodePng } from '../motion/png'
import { startStillHarness, type StillHarness } from '../motion/stillHarness'
import { screenshotsOnFailure, startApp, type RunningApp } from './appDriver'
import { stillDiff, type StillDiff } from './stillDiff'
import { decodeStillFiles } from '../export/decodedStills'


const WIDTH = 640
const HEIGHT = 360
const FPS = 30
/** Frames across the fade-in, the text's intro, the middle and the text's outro. */
const FRAMES = [6, 14, 45, 80]
/**
 * Largest share of pixels allowed to differ by more than 40 in a channel, and largest mean
 * difference. What remains is glyph placement (the engines measure the same font a little
 * differently) and the decoders' rounding of the clip's sharp test pattern: about 1.2 % and 2.
 */
const MAX_CHANGED = 0.02
const MAX_MEAN = 3

function fixtureProps(recordingUrl: string): RenderInputProps {
  const recording = newScreenRecordingLayer({
    id: 'rec',
    assetId: 'a-rec',
    name: 'Recording',
    durationInFrames: 90,
    recordedWidth: 640,
    recordedHeight: 400,
    recordedFps: FPS,
  })
  const layers: Layer[] = [
    recording,
    testDevice({ videoLayerIds: ['rec'], durationInFrames: 90, scale: 0.35, x: -150, shadow: 'soft', mockup: 'macbook-pro' }),
    { ...newTextLayer({ id: 'title', fps: FPS, text: 'Ship it faster' }), y: -130, durationInFrames: 90 },
    { ...newShapeLayer({ id: 'box', fps: FPS }), x: 200, y: 90, width: 160, height: 90, durationInFrames: 90 },
    { ...newShapeLayer({ id: 'spot', fps: FPS, shape: 'ellipse' }), mode: 'focus', x: -150, y: 0, width: 180, height: 180, focusDarken: 0.4, durationInFrames: 90 },
    { ...newBlurLayer({ id: 'blur', fps: FPS }), x: -150, y: 60, width: 120, height: 50, blurRadius: 10, durationInFrames: 90 },
    { ...newLottieLayer({ id: 'lottie', fps: FPS, src: '/lottie/ai-loading-model.json' }), x: 200, y: -40, width: 140, height: 140, durationInFrames: 90 },
    newTransitionLayer({ id: 'fade', fps: FPS, direction: 'in' }),
  ]
  const project = testProject({
    id: 'stills',
    name: 'Stills',
    fps: FPS,
    durationInFrames: 90,
    resolution: { width: WIDTH, height: HEIGHT },
    background: { kind: 'effect', effect: { kind: 'image-bg', url: '/backgrounds/gradient/amber-radiance.jpg', blur: 0 }, seed: 1, opacity: 1 },
    layers,
  })
  return { project, assetUrls: { 'a-rec': recordingUrl } }
}

describe('stills of every layer kind in the app engine and in the export engine', () => {
  let harness: StillHarness
  let app: RunningApp | undefined
  let work: string
  let props: RenderInputProps
  let exportProps: RenderInputProps
  screenshotsOnFailure(() => app)

  beforeAll(async () => {
    work = mkdtempSync(join(tmpdir(), 'vellorand-stills-'))
    const recording = join(work, 'rec.mp4')
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', `testsrc2=size=640x400:rate=${FPS}:duration=3`,
      '-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-crf', '12', '-movflags', '+faststart', recording])
    const stills = join(work, 'stills')
    mkdirSync(stills)
    decodeStillFiles(recording, FPS, stills)
    harness = await startStillHarness()
    const { server } = harness
    server.route('/media/rec.mp4', bytesRoute('video/mp4', readFileSync(recording)))
    for (const name of readdirSync(stills)) server.route(`/stills/${name}`, bytesRoute('image/jpeg', readFileSync(join(stills, name))))
    const url = `${server.url}/media/rec.mp4`
    props = fixtureProps(url)
    exportProps = { ...props, videoFrames: { [url]: { urlPattern: '/stills/{frame}.jpg', count: readdirSync(stills).length } } }
    server.route('/webkit-props.json', (_req, res) => void res.writeHead(200, { 'content-type': 'application/json' }).end(JSON.stringify(props)))
    app = await startApp()
  })
  afterAll(async () => {
    await app?.stop()
    await harness?.close()
    if (work) rmSync(work, { recursive: true, force: true })
  })

  it('match frame by frame', async () => {
    const { browser } = app!
    await browser.url(`${harness.server.url}/index.html?props=webkit-props.json`)
    await browser.waitUntil(() => browser.execute(() => window.vellorandRender !== undefined), { timeout: 30_000 })
    const results: { frame: number; diff: StillDiff }[] = []
    for (const frame of FRAMES) {
      const chromium = await harness.renderStill(exportProps, frame)
      await browser.execute(async (n: number) => {
        await window.vellorandRender!.ready
        await window.vellorandRender!.setFrame(n, 20_000)
      }, frame)
      const webkitPng = Buffer.from(await browser.takeScreenshot(), 'base64')
      const diff = stillDiff(decodePng(chromium.png), decodePng(webkitPng), WIDTH, HEIGHT)
      results.push({ frame, diff })
      if (process.env.VELLORAND_KEEP_STILLS) {
        writeFileSync(join(process.env.VELLORAND_KEEP_STILLS, `chromium-${frame}.png`), chromium.png)
        writeFileSync(join(process.env.VELLORAND_KEEP_STILLS, `webkit-${frame}.png`), webkitPng)
      }
    }
    const worst = results.reduce((a, b) => (b.diff.changed > a.diff.changed ? b : a))
    console.log(
      `still comparison, WebKitGTK against Chromium:\n${results
        .map(({ frame, diff }) => `  frame ${frame}: ${(diff.changed * 100).toFixed(2)} % of pixels differ, mean ${diff.mean.toFixed(2)}, box ${JSON.stringify(diff.box)}`)
        .join('\n')}\n  largest: frame ${worst.frame}, ${(worst.diff.changed * 100).toFixed(2)} %`,
    )
    for (const { frame, diff } of results) {
      expect(diff.changed, `frame ${frame}`).toBeLessThanOrEqual(MAX_CHANGED)
      expect(diff.mean, `frame ${frame}`).toBeLessThanOrEqual(MAX_MEAN)
    }
  })
})
