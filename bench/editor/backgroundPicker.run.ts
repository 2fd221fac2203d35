// The background preset picker: photo requests when it opens (against the cards in view) and the
// longest main-thread stall while its 149 cards are scrolled through.
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Browser } from 'playwright-core'
import { afterAll, beforeAll, it } from 'vitest'
import { launchChromium, startDevhost, type Devhost } from '../../e2e/harness'
import { createProject } from '../../web/model/project'

let browser: Browser
let host: Devhost
const project = { ...createProject('bench picker'), id: 'benchpicker', selectedLayerId: '__background__' }

beforeAll(async () => {
  host = await startDevhost()
  mkdirSync(join(host.dataDir, 'projects', project.id), { recursive: true })
  writeFileSync(join(host.dataDir, 'projects', project.id, 'project.json'), JSON.stringify(project))
  browser = await launchChromium()
})
afterAll(async () => {
  await browser?.close()
  await host?.stop()
})

it('opens and scrolls the background picker', async () => {
  const context = await browser.newContext({ baseURL: host.url, viewport: { width: 1600, height: 1000 } })
  const page = await context.newPage()
  const photos: string[] = []
  page.on('request', (r) => {
    const path = new URL(r.url()).pathname
    if (path.startsWith('/backgrounds/')) photos.push(path)
  })
  await page.addInitScript(() => {
    const w = window as unknown as { __longest: number }
    w.__longest = 0
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) w.__longest = Math.max(w.__longest, e.duration)
    }).observe({ type: 'longtask', buffered: true })
  })
  await page.goto(`/editor/${project.id}`)
  const picker = page.getByRole('region', { name: 'Background presets' })
  await picker.waitFor()
  await page.waitForLoadState('networkidle')
  const cardsInView = await picker.locator('button[draggable="true"]').evaluateAll(
    (cards) => cards.filter((c) => { const r = c.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight && r.width > 0 }).length,
  )
  const atOpen = photos.length
  const fullSize = photos.filter((p) => !p.includes('/_thumbs/')).length

  await page.evaluate(() => ((window as unknown as { __longest: number }).__longest = 0))
  const scroller = picker.locator('xpath=ancestor::div[contains(@class,"overflow-y-auto")][1]')
  const stalls = await scroller.evaluate(async (el) => {
    let last = performance.now()
    let worst = 0
    const step = () => new Promise<void>((done) => requestAnimationFrame(() => done()))
    while (el.scrollTop + el.clientHeight < el.scrollHeight - 1) {
      el.scrollTop += 120
      await step()
      const now = performance.now()
      worst = Math.max(worst, now - last)
      last = now
    }
    return worst
  })
  const longest = await page.evaluate(() => (window as unknown as { __longest: number }).__longest)
  console.log(
    `background picker: ${atOpen} photo requests at open for ${cardsInView} cards in view (${fullSize} full-size); ` +
      `scrolling 149 cards: longest main-thread task ${longest ? `${longest.toFixed(0)} ms` : 'under 50 ms (none reported)'}, longest frame ${stalls.toFixed(0)} ms`,
  )
  await context.close()
})
