// Every built-in block and template draws its first, middle and last frame through the render page
// without an error, and each of those frames shows more than one colour.
import { existsSync } from 'node:fs'
import { join } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { launchChromium } from '../harness'
import { decodePng } from '../motion/png'
import { renderBundleDir } from '../motion/stillHarness'
import { startStaticServer, type StaticServer } from '../motion/staticServer'
import { previewFrame } from '../../web/templates/previewFrame'
import { LIBRARY, type LibraryItem } from './library'

// Frames are drawn at full size and read back at a quarter of it: enough to tell colours apart.
const SCALE = 0.25
const PAGES = 3

/** Frames that are one colour by design: a wipe covering the canvas, the fades from and to black. */
const SINGLE_COLOUR_FRAMES: Record<string, number[]> = {
  'block color-wipe': [15],
  'template cinematic-trailer': [0, 659],
}

function distinctColours(png: Buffer, atLeast: number): number {
  const { data } = decodePng(png)
  const seen = new Set<number>()
  for (let i = 0; i < data.length && seen.size < atLeast; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2])
  return seen.size
}

interface FrameResult {
  frame: number
  colours: number
}

describe('the built-in library through the render page', () => {
  let server: StaticServer
  let browser: Browser
  const pages: Page[] = []
  const results = new Map<string, { errors: string[]; frames: FrameResult[] }>()

  async function renderItem(page: Page, item: LibraryItem, errors: string[]): Promise<FrameResult[]> {
    const { project } = item
    const name = `/props-${item.kind}-${item.id}.json`
    const body = JSON.stringify({ project, assetUrls: {} })
    server.route(name, (_req, res) => void res.writeHead(200, { 'content-type': 'application/json' }).end(body))
    const { width, height } = project.resolution
    await page.setViewportSize({ width, height })
    await page.goto(`${server.url}/index.html?props=${encodeURIComponent(name.slice(1))}`, { waitUntil: 'domcontentloaded' })
    await page.waitForFunction(() => window.vellorandRender !== undefined)
    const D = project.durationInFrames
    const frames: FrameResult[] = []
    for (const frame of [...new Set([0, previewFrame(D), D - 1])]) {
      try {
        await page.evaluate(async (f) => {
          await window.vellorandRender!.ready
          await window.vellorandRender!.setFrame(f, 20_000)
        }, frame)
        const png = await page.screenshot({ type: 'png', clip: { x: 0, y: 0, width, height } })
        frames.push({ frame, colours: distinctColours(png, 2) })
      } catch (e) {
        errors.push(`frame ${frame}: ${e instanceof Error ? e.message : String(e)}`)
      }
    }
    return frames
  }

  beforeAll(async () => {
    if (!existsSync(join(renderBundleDir, 'index.html'))) throw new Error(`render page not built at ${renderBundleDir}`)
    server = await startStaticServer(renderBundleDir)
    // the browser asks for an icon on a page's first load; the render page has none
    server.route('/favicon.ico', (_req, res) => void res.writeHead(204).end())
    browser = await launchChromium()
    const queue = [...LIBRARY]
    await Promise.all(
      Array.from({ length: PAGES }, async () => {
        const page = await browser.newPage({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: SCALE })
        pages.push(page)
        let errors: string[] = []
        page.on('pageerror', (e) => errors.push(e.message))
        page.on('console', (m) => void (m.type() === 'error' && errors.push(m.text())))
        for (let item = queue.shift(); item; item = queue.shift()) {
          errors = []
          const frames = await renderItem(page, item, errors)
          results.set(`${item.kind} ${item.id}`, { errors, frames })
        }
      }),
    )
  }, 900_000)

  afterAll(async () => {
    await browser?.close()
    await server?.close()
  })

  it.each(LIBRARY.map((item) => [`${item.kind} ${item.id}`]))('%s', (key) => {
    const result = results.get(key)!
    expect(result.errors).toEqual([])
    expect(result.frames.length).toBeGreaterThan(0)
    for (const { frame, colours } of result.frames) {
      if (SINGLE_COLOUR_FRAMES[key]?.includes(frame)) expect(colours, `frame ${frame}`).toBe(1)
      else expect(colours, `frame ${frame}`).toBeGreaterThan(1)
    }
  })
})
