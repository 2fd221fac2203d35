import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { launchChromium } from '../harness'
import { serveFixtures } from './fixtureBundle'
import { decodePng } from './png'
import { bytesRoute, delayed, hanging, solidSvg, type StaticServer } from './staticServer'

/** A 1-second, 30 fps, 64 × 64 VP9 video whose frame n is the colour rgb(8n, 0, 0). */
function frameNumberedVideo(): Buffer {
  const dir = mkdtempSync(join(tmpdir(), 'vellorand-video-'))
  try {
    const file = join(dir, 'frames.webm')
    execFileSync('ffmpeg', [
      '-v', 'error', '-y', '-f', 'lavfi',
      '-i', "color=c=black:s=64x64:r=30:d=1,format=rgb24,geq=r='N*8':g=0:b=0",
      '-c:v', 'libvpx-vp9', '-lossless', '1', '-pix_fmt', 'yuv420p', file,
    ])
    return readFileSync(file)
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

describe('media elements in a render', () => {
  let server: StaticServer
  let browser: Browser
  let page: Page

  beforeAll(async () => {
    server = await serveFixtures()
    browser = await launchChromium({ autoplay: true })
    server.route('/slow.svg', delayed(1200, 'image/svg+xml', solidSvg('#00ff00')))
    server.route('/missing.svg', (_req, res) => void res.writeHead(404).end())
    server.route('/never.svg', hanging)
    server.route('/frames.webm', bytesRoute('video/webm', frameNumberedVideo()))
    page = await browser.newPage({ viewport: { width: 64, height: 64 } })
  })
  afterAll(async () => {
    await browser?.close()
    await server?.close()
  })

  const open = async (query: string) => {
    await page.goto(`${server.url}/index.html?${query}`, { waitUntil: 'domcontentloaded' }) // images may never arrive
    await page.waitForFunction(() => (window as any).showFrame)
  }
  const centre = async () => {
    const { data } = decodePng(await page.screenshot({ clip: { x: 32, y: 32, width: 1, height: 1 } }))
    return [data[0], data[1], data[2]]
  }

  it('holds the frame until a slow image is painted', async () => {
    await open('media=img&src=/slow.svg')
    expect(await page.evaluate(() => (window as any).holds.pending())).toEqual(['image /slow.svg'])
    await page.evaluate(() => (window as any).showFrame(0))
    expect(await centre()).toEqual([0, 255, 0])
  })

  it('fails a missing image loudly, naming it, and shows the failure in place by its file name', async () => {
    const src = `/asset/${encodeURIComponent('/home/me/My Pictures/missing.svg')}`
    await open(`media=img&src=${encodeURIComponent(src)}`)
    const outcome = await page.evaluate(() => (window as any).settle(5000).then(() => 'settled', (e: Error) => e.message))
    expect(outcome).toBe(`frame failed: image failed to load: ${src}`)
    await expect(page.getByRole('alert').textContent()).resolves.toBe('Image failed to load: missing.svg')
  })

  it('times out naming the image that never arrives', async () => {
    await open('media=img&src=/never.svg')
    const outcome = await page.evaluate(() => (window as any).showFrame(0, 500).then(() => 'settled', (e: Error) => e.message))
    expect(outcome).toBe('frame 0 not ready after 500 ms, still waiting for: image /never.svg')
  })

  it('shows exactly the video frame asked for, in any order, from its start offset', async () => {
    await open('media=video&src=/frames.webm')
    for (const frame of [0, 12, 5, 29, 1]) {
      await page.evaluate((f) => (window as any).showFrame(f), frame)
      const [r, g, b] = await centre()
      expect(Math.round(r / 8), `frame ${frame}`).toBe(frame)
      expect(g + b).toBeLessThan(12)
    }
    await open('media=video&src=/frames.webm&startFrom=10')
    await page.evaluate(() => (window as any).showFrame(5))
    expect(Math.round((await centre())[0] / 8)).toBe(15)
  })

  it('steps a Lottie animation frame by frame', async () => {
    await open('media=lottie')
    const reds: number[] = []
    for (const frame of [0, 15, 29]) {
      await page.evaluate((f) => (window as any).showFrame(f), frame)
      const [r, g] = await centre()
      expect(r).toBe(255)
      reds.push(g) // red over white: green falls as the layer's opacity rises
    }
    expect(reds[0]).toBe(255)
    expect(reds[1]).toBeGreaterThan(60)
    expect(reds[1]).toBeLessThan(200)
    expect(reds[2]).toBeLessThan(5)
  })
})
