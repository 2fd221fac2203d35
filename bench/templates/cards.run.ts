// A page of every built-in block card: time until all stills are painted and the page's memory,
// next to the same page without cards, in one run. Figures are printed, nothing is asserted.
import { resolve } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, it } from 'vitest'
import { launchChromium } from '../../e2e/harness'
import { serveBuiltPages } from '../../e2e/motion/fixtureBundle'
import type { StaticServer } from '../../e2e/motion/staticServer'
import { stillsOnScreenDrawn } from '../projects/cardStills'

let server: StaticServer
let browser: Browser
beforeAll(async () => {
  const root = resolve(import.meta.dirname, '../../e2e/templates/fixtures')
  server = await serveBuiltPages(root, { alias: { '@': resolve(import.meta.dirname, '../../web') } })
  browser = await launchChromium()
})
afterAll(async () => {
  await browser?.close()
  await server?.close()
})

async function measure(blocks: string) {
  const page: Page = await browser.newPage({ viewport: { width: 1600, height: 900 } })
  try {
    await page.goto(`${server.url}/index.html?blocks=${blocks}`)
    // painted: the cards on screen show their stills, fonts are loaded and two frames have been shown
    await page.waitForFunction(() => document.querySelector('main'), undefined, { polling: 5 })
    await page.waitForFunction(stillsOnScreenDrawn, undefined, { polling: 5 })
    const paintedMs = await page.evaluate(async () => {
      await document.fonts.ready
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))
      return performance.now() - (window as unknown as { mountedAt: number }).mountedAt
    })
    const cdp = await page.context().newCDPSession(page)
    await cdp.send('HeapProfiler.collectGarbage')
    await cdp.send('Performance.enable')
    const { metrics } = await cdp.send('Performance.getMetrics')
    const metric = (name: string) => metrics.find((m) => m.name === name)?.value ?? NaN
    const cards = await page.locator('[data-card]').count()
    const players = await page.locator('[data-preview-player]').count()
    const stills = await page.locator('[data-preview-still]').count()
    return { cards, stills, players, paintedMs, heapMb: metric('JSHeapUsedSize') / 2 ** 20, nodes: metric('Nodes') }
  } finally {
    await page.close()
  }
}

it('measures the block card page', async () => {
  const empty = await measure('none')
  const all = await measure('')
  const row = (label: string, r: Awaited<ReturnType<typeof measure>>) =>
    `${label}: ${r.cards} cards, ${r.stills} stills drawn, ${r.players} players, stills painted ${r.paintedMs.toFixed(0)} ms after mount, JS heap ${r.heapMb.toFixed(1)} MB, ${r.nodes} DOM nodes`
  console.log(`block cards\n  ${row('without cards', empty)}\n  ${row('all blocks', all)}`)
})
