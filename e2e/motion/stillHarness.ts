// Renders still frames of a project through the built render page (dist/render-bundle) in
// headless Chromium and reads their pixels back. Build the bundle first: `npm run build:web`.
import { existsSync } from 'node:fs'
import { join, resolve } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { launchChromium, applyAppGenericFonts } from '../harness'
import { decodePng } from './png'
import { startStaticServer, type StaticServer } from './staticServer'

export const renderBundleDir = resolve(import.meta.dirname, '../../dist/render-bundle')

export interface Still {
  png: Buffer
  width: number
  height: number
  /** [r, g, b, a] of the pixel at (x, y). */
  pixel(x: number, y: number): [number, number, number, number]
  /** Console messages the page wrote while showing this frame, as "<type>: <text>". */
  console: string[]
  /** The page, still showing the frame (until the next still), for reading its globals. */
  page: Page
}

export interface StillHarness {
  /** The server over the render bundle; tests may add routes for media. */
  server: StaticServer
  renderStill(props: RenderInputProps, frame: number, options?: { timeoutMs?: number }): Promise<Still>
  /** Shows `frames` one after the other in one page load, as a render does, with a still of each. */
  renderStills(props: RenderInputProps, frames: number[]): Promise<Still[]>
  /** Shows the frame, then hands the page to `look` (for reading the DOM). */
  inspect<T>(props: RenderInputProps, frame: number, look: (page: Page) => Promise<T>): Promise<T>
  close(): Promise<void>
}

/** `bundleDir` serves another build of the render page (a benchmark compares two builds). */
export async function startStillHarness(bundleDir = renderBundleDir): Promise<StillHarness> {
  if (!existsSync(join(bundleDir, 'index.html'))) {
    throw new Error(`render page not built at ${bundleDir}: run npm run build:web (or vite build -c vite.render.config.ts)`)
  }
  const server = await startStaticServer(bundleDir)
  let browser: Browser
  try {
    browser = await launchChromium({ autoplay: true })
  } catch (e) {
    await server.close()
    throw e
  }
  let seq = 0
  // One page for every still: opening a page costs far more than navigating one.
  let page: Page | undefined
  const errors: string[] = []
  const messages: string[] = []

  async function show<T>(props: RenderInputProps, frames: number[], timeoutMs: number, then: (page: Page) => Promise<T>): Promise<T[]> {
    const name = `/props-${++seq}.json`
    const body = JSON.stringify(props)
    server.route(name, (_req, res) => void res.writeHead(200, { 'content-type': 'application/json' }).end(body))
    const { width, height } = props.project.resolution
    if (!page) {
      page = await browser.newPage({ viewport: { width, height }, deviceScaleFactor: 1 })
      await applyAppGenericFonts(page)
      page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`))
      page.on('pageerror', (e) => errors.push(e.message))
    } else await page.setViewportSize({ width, height })
    errors.length = messages.length = 0
    try {
      // Media may still be loading when the document is; the page itself says when a frame is ready.
      await page.goto(`${server.url}/index.html?props=${encodeURIComponent(name.slice(1))}`, { waitUntil: 'domcontentloaded' })
      await page.waitForFunction(() => window.vellorandRender !== undefined)
      const results: T[] = []
      for (const frame of frames) {
        await page.evaluate(
          async ({ frame, timeoutMs }) => {
            await window.vellorandRender!.ready
            await window.vellorandRender!.setFrame(frame, timeoutMs)
          },
          { frame, timeoutMs },
        )
        if (errors.length) throw new Error(`render page errors: ${errors.join('; ')}`)
        results.push(await then(page))
      }
      return results
    } finally {
      server.route(name, (_req, res) => void res.writeHead(404).end())
    }
  }

  async function capture(page: Page, props: RenderInputProps): Promise<Still> {
    const { width, height } = props.project.resolution
    const png = await page.screenshot({ clip: { x: 0, y: 0, width, height }, type: 'png' })
    const decoded = decodePng(png)
    return {
      png,
      console: [...messages],
      page,
      width: decoded.width,
      height: decoded.height,
      pixel(x: number, y: number): [number, number, number, number] {
        const i = (y * decoded.width + x) * 4
        const d = decoded.data
        return [d[i], d[i + 1], d[i + 2], d[i + 3]]
      },
    }
  }

  return {
    server,
    async renderStill(props, frame, { timeoutMs = 15_000 } = {}) {
      const [still] = await show(props, [frame], timeoutMs, (page) => capture(page, props))
      return still
    },
    renderStills: (props, frames) => show(props, frames, 15_000, (page) => capture(page, props)),
    inspect: async (props, frame, look) => (await show(props, [frame], 15_000, look))[0],
    async close() {
      await browser.close()
      await server.close()
    },
  }
}
