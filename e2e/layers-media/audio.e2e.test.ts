import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import type { AudioLayer } from '../../web/model/project'
import { launchChromium } from '../harness'
import { bytesRoute, type StaticServer } from '../motion/staticServer'
import { audioLayer, project, toneWav } from './fixtures'
import { servePreviewPage } from './previewPage'

interface Heard {
  /** Volume of the audio element, or null when none is mounted. */
  element: number | null
  /** Values of every gain stage the page created. */
  gains: number[]
}

declare global {
  interface Window {
    player?: { seekTo(f: number): void; play(): void; pause(): void; getCurrentFrame(): number }
    createdGains?: GainNode[]
    gainOutputs?: AnalyserNode[]
  }
}

describe('audio layer in the preview', () => {
  let server: StaticServer
  let browser: Browser
  let page: Page
  let seq = 0

  beforeAll(async () => {
    server = await servePreviewPage()
    server.route('/tone.wav', bytesRoute('audio/wav', toneWav()))
    browser = await launchChromium({ autoplay: true })
    page = await browser.newPage()
    // Keep hold of every gain stage, and listen to its output, so the test can check what it does.
    await page.addInitScript(() => {
      const created: GainNode[] = (window.createdGains = [])
      const outputs: AnalyserNode[] = (window.gainOutputs = [])
      const original = AudioContext.prototype.createGain
      AudioContext.prototype.createGain = function (this: AudioContext) {
        const node = original.call(this)
        const analyser = this.createAnalyser()
        node.connect(analyser)
        created.push(node)
        outputs.push(analyser)
        return node
      }
    })
  })
  afterAll(async () => {
    await browser?.close()
    await server?.close()
  })

  const open = async (layer: AudioLayer, url = `${server.url}/tone.wav`) => {
    const props: RenderInputProps = { project: project([layer], { durationInFrames: 150 }), assetUrls: { 'a-tone': url } }
    const name = `/props-${++seq}.json`
    server.route(name, (_req, res) => void res.writeHead(200, { 'content-type': 'application/json' }).end(JSON.stringify(props)))
    await page.goto(`${server.url}/index.html?props=${name.slice(1)}`)
    await page.waitForFunction(() => window.player !== undefined && window.player !== null)
  }

  /** Seeks and waits until the element shows the expected volume (the layout effect has run). */
  const heardAt = async (frame: number, elementVolume: number | null): Promise<Heard> => {
    await page.evaluate((f) => window.player!.seekTo(f), frame)
    await page.waitForFunction(
      ({ f, v }) => {
        const el = document.querySelector('audio')
        return window.player!.getCurrentFrame() === f && (v === null ? el === null : el !== null && Math.abs(el.volume - v) < 1e-6)
      },
      { f: frame, v: elementVolume },
    )
    return page.evaluate(() => ({
      element: document.querySelector('audio')?.volume ?? null,
      gains: (window.createdGains ?? []).map((g) => g.gain.value),
    }))
  }

  it('follows the fades on the element and plays nothing without a gain stage at volume 1', async () => {
    await open(audioLayer())
    expect(await heardAt(0, 0)).toEqual({ element: 0, gains: [] })
    expect(await heardAt(5, 0.5)).toEqual({ element: 0.5, gains: [] })
    expect(await heardAt(50, 1)).toEqual({ element: 1, gains: [] })
    expect(await heardAt(90, 0.5)).toEqual({ element: 0.5, gains: [] })
    expect((await heardAt(120, null)).element).toBeNull() // past the layer's end
  })

  it('makes up a volume above 1 with a gain stage after the element', async () => {
    await open(audioLayer({ volume: 2 }))
    expect(await heardAt(50, 1)).toEqual({ element: 1, gains: [2] })
    expect(await heardAt(95, 0.5)).toEqual({ element: 0.5, gains: [1] }) // 2 × 0.25 fits on the element
  })

  it('amplifies a sound served from another origin, as the app asset scheme is', async () => {
    const wav = toneWav() // a 440 Hz tone peaking at 1/8
    server.route('/tone-cors.wav', (req, res) => {
      res.setHeader('access-control-allow-origin', '*')
      return bytesRoute('audio/wav', wav)(req, res)
    })
    const crossOrigin = `${server.url.replace('127.0.0.1', 'localhost')}/tone-cors.wav`
    await open(audioLayer({ volume: 2, fadeInFrames: 0, fadeOutFrames: 0, durationInFrames: 140 }), crossOrigin)
    await heardAt(0, 1)
    await page.evaluate(() => window.player!.play())
    await page.waitForFunction(() => {
      const el = document.querySelector('audio')
      return el !== null && !el.paused && el.currentTime > 0.5
    })
    // The level is the median of the peaks of several windows of the output: a window in which the
    // media briefly underran (a busy machine) can hold the resampler's ringing above the tone's true peak.
    const peak = await page.evaluate(async () => {
      const analyser = window.gainOutputs![0]
      const data = new Float32Array(analyser.fftSize)
      const peaks: number[] = []
      for (let i = 0; i < 5; i++) {
        analyser.getFloatTimeDomainData(data)
        peaks.push(Math.max(...data.map(Math.abs)))
        await new Promise((next) => setTimeout(next, 60))
      }
      return peaks.sort((a, b) => a - b)[2]
    })
    await page.evaluate(() => window.player!.pause())
    expect(peak).toBeGreaterThan(0.2) // twice the file's 1/8, not the silence of a tainted source
    expect(peak).toBeLessThan(0.3)
  })

  it('plays the sound from the trim point while the player plays', async () => {
    await open(audioLayer({ trimStartFrame: 60, fadeInFrames: 0, fadeOutFrames: 0 }))
    await heardAt(0, 1)
    await page.evaluate(() => window.player!.play())
    await page.waitForFunction(() => {
      const el = document.querySelector('audio')
      return el !== null && !el.paused && el.currentTime > 2.1
    })
    await page.evaluate(() => window.player!.pause())
  })
})
