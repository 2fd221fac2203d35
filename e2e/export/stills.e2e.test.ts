// Exported frames against the render page's own stills of the same frames: whatever the worker does to
// go faster (parallel pages, decoded clips, its capture path), an export shows what the page draws.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { newTextLayer } from '../../web/model/layerDefaults'
import { decodePng } from '../motion/png'
import { bytesRoute } from '../motion/staticServer'
import { startStillHarness, type StillHarness } from '../motion/stillHarness'
import { FixtureBundle, project, runWorker, videoLayer } from './workerRun'
import { decodeStillFiles } from './decodedStills'

const WIDTH = 360
const HEIGHT = 640
const FRAMES = 16
const BLOCK = 8

/** Every frame of a video file as RGB bytes, in order. */
function rgbFrames(file: string): Buffer[] {
  const raw = execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'], { maxBuffer: 1 << 28 })
  const size = WIDTH * HEIGHT * 3
  return Array.from({ length: raw.length / size }, (_, i) => raw.subarray(i * size, (i + 1) * size))
}

/**
 * The largest difference between an exported RGB frame and a still's RGBA pixels, over blocks of
 * BLOCK × BLOCK pixels averaged per channel: what the encoder's chroma subsampling and ringing do to
 * single pixels averages out, while a different picture does not.
 */
function largestBlockDifference(rgb: Buffer, rgba: Uint8Array): number {
  let largest = 0
  for (let by = 0; by < HEIGHT; by += BLOCK) {
    for (let bx = 0; bx < WIDTH; bx += BLOCK) {
      for (let c = 0; c < 3; c++) {
        let a = 0
        let b = 0
        for (let y = by; y < by + BLOCK; y++) {
          for (let x = bx; x < bx + BLOCK; x++) {
            a += rgb[(y * WIDTH + x) * 3 + c]
            b += rgba[(y * WIDTH + x) * 4 + c]
          }
        }
        largest = Math.max(largest, Math.abs(a - b) / (BLOCK * BLOCK))
      }
    }
  }
  return largest
}

describe('exported frames', { timeout: 180_000 }, () => {
  let bundle: FixtureBundle
  let harness: StillHarness
  beforeAll(async () => {
    bundle = new FixtureBundle()
    harness = await startStillHarness()
  })
  afterAll(async () => {
    await harness?.close()
    bundle?.remove()
  })

  it('are the pictures the render page draws for the same frames', async () => {
    // A placed clip whose frame n is rgb(16n, 0, 0), an animated title and a gradient.
    const clip = bundle.media('numbered.webm', ['-f', 'lavfi', '-i', "color=c=black:s=160x160:r=30:d=0.6,format=rgb24,geq=r='N*16':g=0:b=0", '-c:v', 'libvpx-vp9', '-lossless', '1', '-pix_fmt', 'yuv420p'])
    const title = { ...newTextLayer({ id: 'title', fps: 30, text: 'Frame by frame' }), durationInFrames: FRAMES, y: -200 }
    const props: RenderInputProps = {
      project: project({
        durationInFrames: FRAMES,
        resolution: { width: WIDTH, height: HEIGHT },
        background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#3B0764' }] },
        layers: [videoLayer({ assetId: 'clip', durationInFrames: FRAMES, scale: 0.5 }), title],
      }),
      assetUrls: { clip },
      cursorTracks: {},
    }
    const output = bundle.out('compare.mp4')
    const run = await runWorker([`--serve-url=${bundle.dir}`, `--props=${bundle.props(props)}`, `--output=${output}`, '--codec=h264', '--scale=1', '--concurrency=3', '--muted', '--crf=12'])
    expect(run.code, run.stderr).toBe(0)
    const exported = rgbFrames(output)
    expect(exported).toHaveLength(FRAMES)

    // The page is given the clip decoded into stills as the worker decodes it, so what is compared is the
    // capture path, not two decoders' colours.
    const stillsDir = mkdtempSync(join(tmpdir(), 'vellorand-compare-'))
    let count: number
    try {
      decodeStillFiles(join(bundle.dir, clip), 30, stillsDir)
      const names = readdirSync(stillsDir)
      count = names.length
      for (const name of names) harness.server.route(`/exact/${name}`, bytesRoute('image/jpeg', readFileSync(join(stillsDir, name))))
    } finally {
      rmSync(stillsDir, { recursive: true, force: true })
    }
    const drawn: RenderInputProps = { ...props, videoFrames: { [clip]: { urlPattern: '/exact/{frame}.jpg', count } } }
    // The first and last frame of each run of frames the worker gives a page.
    const frames = [0, 5, 6, 11, 12, 15]
    const stills = (await harness.renderStills(drawn, frames)).map((s) => decodePng(s.png).data)
    frames.forEach((frame, i) => {
      expect(largestBlockDifference(exported[frame], stills[i]), `frame ${frame}`).toBeLessThan(9)
      expect(largestBlockDifference(exported[frame === 0 ? 1 : frame - 1], stills[i]), `frame ${frame} against its neighbour`).toBeGreaterThan(14)
    })
  })
})
