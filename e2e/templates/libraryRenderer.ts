// Draws frames of every library item through the built render page, several pages at a time, and
// hands each screenshot back. The pages draw at full size and are read back at `scale` of it.
import { existsSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { launchChromium } from '../harness'
import { renderBundleDir } from '../motion/stillHarness'
import { startStaticServer } from '../motion/staticServer'
import type { LibraryItem } from './library'

export interface LibraryFrame {
  frame: number
  /** PNG of the frame, or the error that kept it from being drawn. */
  png?: Buffer
  error?: string
}

export interface LibraryRenderOptions {
  /** Frames to draw for an item of the given length. */
  framesOf: (durationInFrames: number) => number[]
  scale: number
  pages: number
}

/** Every item's frames and the errors its page reported while drawing them. */
export async function renderLibrary(
  items: readonly LibraryItem[],
  { framesOf, scale, pages }: LibraryRenderOptions,
): Promise<Map<LibraryItem, { frames: LibraryFrame[]; pageErrors: string[] }>> {
  if (!existsSync(join(renderBundleDir, 'index.html'))) throw new Error(`render page not built at ${renderBundleDir}`)
  const server = await startStaticServer(renderBundleDir)
  // the browser asks for an icon on a page's first load; the render page has none
  server.route('/favicon.ico', (_req, res) => void res.writeHead(204).end())
  const browser = await launchChromium()
  const results = new Map<LibraryItem, { frames: LibraryFrame[]; pageErrors: string[] }>()

  async function draw(page: Page, item: LibraryItem, frames: LibraryFrame[]) {
    const { project } = item
    const name = `/props-${item.kind}-${item.id}.json`
    const body = JSON.stringify({ project, assetUrls: {} })
    server.route(name, (_req, res) => void res.writeHead(200, { 'content-type': 'application/json' }).end(body))
    const { width, height } = project.resolution
    await page.setViewportSize({ width, height })
    await page.goto(`${server.url}/index.html?props=${encodeURIComponent(name.slice(1))}`, { waitUntil: 'domcontentloaded' })
    await page.waitForFunction(() => window.vellorandRender !== undefined)
    for (const frame of framesOf(project.durationInFrames)) {
      try {
        await page.evaluate(async (f) => {
          await window.vellorandRender!.ready
          await window.vellorandRender!.setFrame(f, 20_000)
        }, frame)
        frames.push({ frame, png: await page.screenshot({ type: 'png', clip: { x: 0, y: 0, width, height } }) })
      } catch (e) {
        frames.push({ frame, error: e instanceof Error ? e.message : String(e) })
      }
    }
  }

  try {
    const queue = [...items]
    await Promise.all(
      Array.from({ length: pages }, async () => {
        const page = await browser.newPage({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: scale })
        let pageErrors: string[] = []
        page.on('pageerror', (e) => pageErrors.push(e.message))
        page.on('console', (m) => void (m.type() === 'error' && pageErrors.push(m.text())))
        for (let item = queue.shift(); item; item = queue.shift()) {
          pageErrors = []
          const frames: LibraryFrame[] = []
          await draw(page, item, frames)
          results.set(item, { frames, pageErrors })
        }
      }),
    )
  } finally {
    await browser.close()
    await server.close()
  }
  return results
}
