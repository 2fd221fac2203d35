import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { launchChromium } from '../harness'
import { serveFixtures } from './fixtureBundle'
import { decodePng } from './png'
import { bytesRoute, type StaticServer } from './staticServer'

interface LoggedEvent {
  type: string
  frame: number
  /** When the listener ran: the player read its clock before. */
  t: number
  /** The start of the animation frame it came in, or an earlier one: the player read its clock after. */
  frameStart: number
}

// One fixture build and one browser for the whole file.
let server: StaticServer
let browser: Browser

beforeAll(async () => {
  server = await serveFixtures()
  server.route('/tone.wav', bytesRoute('audio/wav', tone()))
  browser = await launchChromium({ autoplay: true })
})
afterAll(async () => {
  await browser?.close()
  await server?.close()
})

describe('Player', () => {
  let page: Page
  beforeAll(async () => {
    page = await browser.newPage({ viewport: { width: 64, height: 64 } })
  })

  const open = async (query = '') => {
    await page.goto(`${server.url}/index.html?case=player&${query}`)
    await page.waitForFunction(() => (window as any).player)
  }
  const call = <T = unknown>(method: string, ...args: unknown[]) =>
    page.evaluate(([m, a]) => (window as any).player[m as string](...(a as unknown[])), [method, args] as const) as Promise<T>
  const events = () => page.evaluate(() => (window as any).playerEvents as LoggedEvent[])
  /** The frame the picture shows: the fixture paints frame f as rgb(f mod 256, f div 256, 0). */
  const pictureFrame = async () => {
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))))
    const { data } = decodePng(await page.screenshot({ clip: { x: 32, y: 32, width: 1, height: 1 } }))
    return data[0] + data[1] * 256
  }
  /** Plays for `ms` of page time, then pauses; returns when playback started and stopped, in page time. */
  const playFor = (ms: number) =>
    page.evaluate(async (ms) => {
      const player = (window as any).player
      const start = performance.now()
      player.play()
      await new Promise((r) => setTimeout(r, ms))
      player.pause()
      return { start, stop: performance.now() }
    }, ms)

  it('seeks to a frame, shows it and reports it, keeping within the composition', async () => {
    await open()
    for (const [target, expected] of [[200, 200], [1, 1], [-5, 0], [1e9, 5999], [300.4, 300]]) {
      await call('seekTo', target)
      expect(await call('getCurrentFrame')).toBe(expected)
      expect(await pictureFrame()).toBe(expected)
    }
    expect((await events()).filter((e) => e.type === 'frameupdate').map((e) => e.frame)).toEqual([200, 1, 0, 5999, 300])
  })

  it.each([
    [1, 2000],
    [2, 1000],
  ])('at rate %d plays in step with the clock, frame for frame, and pause stops it', async (rate, ms) => {
    await open(`rate=${rate}`)
    const { start, stop } = await playFor(ms)
    const log = await events()
    const updates = log.filter((e) => e.type === 'frameupdate')
    // Every frame shown is the one that elapsed time calls for when the player read the clock, some
    // time between the start of its animation frame and its event (one frame of slack at the ends).
    const due = (t: number) => Math.floor(((t - start) / 1000) * 60 * rate)
    for (const u of updates) {
      expect(u.frame, `frame in the animation frame at ${(u.frameStart - start).toFixed(1)} ms`).toBeGreaterThanOrEqual(due(u.frameStart) - 1)
      expect(u.frame, `frame told at ${(u.t - start).toFixed(1)} ms`).toBeLessThanOrEqual(due(u.t) + 1)
    }
    const last = await call<number>('getCurrentFrame')
    // About 120 frames in all; the last one drawn is the last update before the pause.
    expect(Math.floor(((stop - start) / 1000) * 60 * rate)).toBeGreaterThanOrEqual(120)
    expect(last).toBe(updates.at(-1)!.frame)
    expect(last).toBeGreaterThan(90)
    expect(updates.length).toBeGreaterThan(15) // it drew along the way, not just at the end
    expect(log.filter((e) => e.type === 'play' || e.type === 'pause').map((e) => e.type)).toEqual(['play', 'pause'])
    expect(await call('isPlaying')).toBe(false)
    expect(await pictureFrame()).toBe(last)
    await page.waitForTimeout(200)
    expect(await call('getCurrentFrame')).toBe(last)
  })

  it('keeps to the clock from a play started before its first effects ran', async () => {
    await open('playOnAttach')
    await page.evaluate(() => new Promise((r) => setTimeout(r, 500)))
    await call('pause')
    const log = await events()
    const started = log.find((e) => e.type === 'play')!.t
    const last = log.filter((e) => e.type === 'frameupdate').at(-1)!
    expect(last.frame).toBeGreaterThanOrEqual(Math.floor(((last.frameStart - started) / 1000) * 60) - 1)
  })

  it('stops on the last frame without loop, and wraps around with it', async () => {
    await open('duration=30')
    await playFor(1500)
    expect(await call('getCurrentFrame')).toBe(29)
    expect(await call('isPlaying')).toBe(false)
    expect((await events()).map((e) => e.type).filter((t) => t !== 'frameupdate')).toEqual(['play', 'pause'])

    await open('duration=30&loop')
    await playFor(1500)
    const frames = (await events()).filter((e) => e.type === 'frameupdate').map((e) => e.frame)
    expect(frames.some((f, i) => i > 0 && f < frames[i - 1])).toBe(true)
    expect(frames.every((f) => f >= 0 && f < 30)).toBe(true)
  })

  it('toggles between playing and paused, and plays from the start once at the end', async () => {
    await open('duration=30')
    await call('seekTo', 29)
    // Read in the same task as the toggles: the whole clip lasts only half a second.
    const states = await page.evaluate(() => {
      const player = (window as any).player
      player.toggle()
      const started = { playing: player.isPlaying(), frame: player.getCurrentFrame() }
      player.toggle()
      return { started, stopped: player.isPlaying() }
    })
    expect(states).toEqual({ started: { playing: true, frame: 0 }, stopped: false })
  })
})

describe('Thumbnail', () => {
  it('shows the one frame it is given, scaled into its box', async () => {
    const page = await browser.newPage({ viewport: { width: 64, height: 64 } })
    try {
      for (const [frame, shown] of [[37, 37], [5000, 599]]) {
        await page.goto(`${server.url}/index.html?case=thumbnail&frame=${frame}`)
        await page.waitForFunction(() => document.querySelector('#root div div div'))
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))))
        const { data } = decodePng(await page.screenshot({ clip: { x: 0, y: 0, width: 64, height: 64 } }))
        const at = (x: number, y: number) => [data[(y * 64 + x) * 4], data[(y * 64 + x) * 4 + 1]]
        expect(at(16, 16)).toEqual([shown % 256, Math.floor(shown / 256)])
        expect(at(31, 31)).toEqual([shown % 256, Math.floor(shown / 256)])
        expect(at(40, 40)).toEqual([255, 255]) // outside the box: the white page
      }
    } finally {
      await page.close()
    }
  })
})

describe('Player with sound', () => {
  let page: Page
  beforeAll(async () => {
    page = await browser.newPage({ viewport: { width: 64, height: 64 } })
  })

  /** Where the sound is against the picture, in seconds (positive: the sound is ahead). */
  // Read as the player moves to a frame: between frames the picture waits for the page's next animation
  // frame, which a busy machine can hold back while the sound plays on, so a reading at any other moment
  // also measures how late the page is.
  const offset = () =>
    page.evaluate(
      () =>
        new Promise<number>((resolve) => {
          const player = (window as any).player
          const onFrame = (e: CustomEvent<{ frame: number }>) => {
            player.removeEventListener('frameupdate', onFrame)
            resolve(document.querySelector('audio')!.currentTime - e.detail.frame / 60)
          }
          player.addEventListener('frameupdate', onFrame)
        }),
    )

  it.each([1, 2])('keeps the sound with the picture at rate %d, through a seek while playing', async (rate) => {
    await page.goto(`${server.url}/index.html?case=player&audio=/tone.wav&rate=${rate}`)
    await page.waitForFunction(() => (window as any).player && document.querySelector('audio')?.readyState === 4)
    await page.evaluate(() => {
      const audio = document.querySelector('audio')!
      ;(window as any).seeks = 0
      audio.addEventListener('seeking', () => (window as any).seeks++)
      ;(window as any).player.play()
    })
    await page.waitForTimeout(1000)
    // The sound runs on its own clock and stays close without being put back all the time.
    expect(await page.evaluate(() => (window as any).seeks)).toBeLessThanOrEqual(2)
    expect(await page.evaluate(() => document.querySelector('audio')!.paused)).toBe(false)
    // Within lip-sync distance of the picture, at about the player's speed.
    expect(Math.abs(await offset())).toBeLessThan(0.08)
    const speed = await page.evaluate(() => document.querySelector('audio')!.playbackRate)
    expect(speed / rate).toBeGreaterThanOrEqual(0.75)
    expect(speed / rate).toBeLessThanOrEqual(1.25)
    await page.evaluate(() => (window as any).player.seekTo(300))
    await page.waitForTimeout(1000)
    expect(Math.abs(await offset())).toBeLessThan(0.08)
    await page.evaluate(() => (window as any).player.pause())
    expect(await page.evaluate(() => document.querySelector('audio')!.paused)).toBe(true)
  })
})

/** Ten seconds of a quiet 440 Hz tone as a 16-bit mono WAV. */
function tone(): Buffer {
  const rate = 8000
  const samples = rate * 10
  const wav = Buffer.alloc(44 + samples * 2)
  wav.write('RIFF', 0, 'latin1')
  wav.writeUInt32LE(36 + samples * 2, 4)
  wav.write('WAVEfmt ', 8, 'latin1')
  wav.writeUInt32LE(16, 16)
  wav.writeUInt16LE(1, 20)
  wav.writeUInt16LE(1, 22)
  wav.writeUInt32LE(rate, 24)
  wav.writeUInt32LE(rate * 2, 28)
  wav.writeUInt16LE(2, 32)
  wav.writeUInt16LE(16, 34)
  wav.write('data', 36, 'latin1')
  wav.writeUInt32LE(samples * 2, 40)
  for (let i = 0; i < samples; i++) wav.writeInt16LE(Math.round(Math.sin((2 * Math.PI * 440 * i) / rate) * 3000), 44 + i * 2)
  return wav
}
