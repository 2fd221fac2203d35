// Every font tile draws its own face, the same in the editor's still (the render page in Chromium
// with the application's fonts) and in an exported frame; emoji draw in colour in both.
import { execFileSync } from 'node:child_process'
import { readFileSync } from 'node:fs'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { TEXT_FONTS } from '../../web/model/fonts'
import { newTextLayer } from '../../web/model/layerDefaults'
import type { TextLayer } from '../../web/model/types'
import { delayed } from '../motion/staticServer'
import { startStillHarness, type StillHarness } from '../motion/stillHarness'
import { FixtureBundle, project, runWorker } from '../export/workerRun'
import { CELL, cellOfFont, cellOfEmoji, colourfulPixels, distinctFaces, inkMask, maskDifference, type Rgb } from './glyphCells'

const COLUMNS = 6
const WIDTH = COLUMNS * CELL
const HEIGHT = 4 * CELL

function textAt(id: string, text: string, fontFamily: string, cell: { x: number; y: number }): TextLayer {
  return {
    ...newTextLayer({ id, fps: 30, text }),
    durationInFrames: 1,
    fontFamily,
    fontWeight: 800,
    fontSize: 64,
    color: '#ffffff',
    textShadow: 'none',
    x: cell.x + CELL / 2 - WIDTH / 2,
    y: cell.y + CELL / 2 - HEIGHT / 2,
    intro: { effect: 'none', durationInFrames: 0, easing: 'linear' },
    outro: { effect: 'none', durationInFrames: 0, easing: 'linear' },
  }
}

const props: RenderInputProps = {
  project: project({
    durationInFrames: 1,
    resolution: { width: WIDTH, height: HEIGHT },
    background: { kind: 'solid', color: '#000000' },
    layers: [
      ...TEXT_FONTS.map((font, i) => textAt(`font-${font.id}`, 'Ag', font.stack, cellOfFont(i, COLUMNS))),
      textAt('emoji', '🎉', TEXT_FONTS[0].stack, cellOfEmoji(COLUMNS)),
    ],
  }),
  assetUrls: {},
  cursorTracks: {},
}

let still: Rgb
let exported: Rgb
let harness: StillHarness
let bundle: FixtureBundle

beforeAll(async () => {
  harness = await startStillHarness()
  bundle = new FixtureBundle()
  const shot = await harness.renderStill(props, 0)
  still = { width: shot.width, pixel: (x, y) => shot.pixel(x, y).slice(0, 3) as [number, number, number] }

  const output = bundle.out('fonts.mp4')
  const run = await runWorker([
    `--serve-url=${bundle.dir}`, `--props=${bundle.props(props)}`, `--output=${output}`, `--shell-cache=${bundle.dir}/no-cache`,
    '--codec=h264', '--scale=1', '--concurrency=1', '--muted', '--crf=12',
  ])
  if (run.code !== 0) throw new Error(`the export failed: ${run.stderr}`)
  const raw = execFileSync('ffmpeg', ['-v', 'error', '-i', output, '-frames:v', '1', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'], { maxBuffer: 64 << 20 })
  exported = { width: WIDTH, pixel: (x, y) => [raw[(y * WIDTH + x) * 3], raw[(y * WIDTH + x) * 3 + 1], raw[(y * WIDTH + x) * 3 + 2]] }
}, 150_000)

afterAll(async () => {
  await harness?.close()
  bundle?.remove()
})

describe('font tiles', () => {
  it('draw eighteen distinct faces in the exported frame and in the still', () => {
    for (const picture of [exported, still]) {
      const masks = TEXT_FONTS.map((_, i) => inkMask(picture, cellOfFont(i, COLUMNS)))
      for (const [i, mask] of masks.entries()) expect(mask.ink, `${TEXT_FONTS[i].id} draws nothing`).toBeGreaterThan(200)
      expect(distinctFaces(masks, TEXT_FONTS.map((f) => f.id))).toEqual([])
    }
  })

  it('look the same in the still and in the export', () => {
    for (const [i, font] of TEXT_FONTS.entries()) {
      const cell = cellOfFont(i, COLUMNS)
      // Share of the glyphs' pixels that only one of the two pictures inks: video coding moves edges only.
      expect(maskDifference(inkMask(still, cell), inkMask(exported, cell)), font.id).toBeLessThan(0.05)
    }
  })

  it('draw an emoji in colour in the still and in the export', () => {
    expect(colourfulPixels(still, cellOfEmoji(COLUMNS))).toBeGreaterThan(300)
    expect(colourfulPixels(exported, cellOfEmoji(COLUMNS))).toBeGreaterThan(300)
  })
})

describe('render page', () => {
  it('reports a frame painted only once the faces of the text it shows are loaded', async () => {
    harness.server.route('/slow-face.ttf', delayed(1500, 'font/ttf', readFileSync(new URL('../../resources/fonts/anton-400.ttf', import.meta.url))))
    // The text enters at frame 1, so its face is first asked for when that frame is shown.
    const late = { ...textAt('late', 'Late', 'SlowFace, monospace', cellOfFont(0, COLUMNS)), startFrame: 1 }
    const twoFrames = { ...props, project: { ...props.project, durationInFrames: 2, layers: [late] } }
    const status = await harness.inspect(twoFrames, 0, async (page) => {
      await page.addStyleTag({ content: "@font-face { font-family: SlowFace; src: url('/slow-face.ttf'); }" })
      await page.evaluate(() => window.vellorandRender!.setFrame(1))
      return page.evaluate(() => [...document.fonts].find((face) => face.family === 'SlowFace')?.status)
    })
    expect(status).toBe('loaded')
  })
})
