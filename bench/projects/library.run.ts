// The projects page over 200 stored projects: time from entering /projects until the list shows with
// the stills on screen drawn, and until every card is on the page and painted, next to the time
// listProjects alone takes in the same page, and how long the page's own list read takes beside its
// other work; how long the page is held at a time (while entering, and by listProjects alone); the
// last row's stills after a scroll; memory. Measured on a first visit, when the cards draw their stills
// live and the render worker draws their pictures into the cache folder, and on a second visit,
// when the cards show those pictures.
// Figures are printed, nothing is asserted.
import { join } from 'node:path'
import type { BrowserContext } from 'playwright-core'
import { afterAll, beforeAll, it } from 'vitest'
import { devhostBinary, newTrackedPage, startE2e, type E2eEnv } from '../../e2e/harness'
import { bundleStoragePage } from '../../e2e/storage/storageBundle'
import { picturesSettled } from './picturesSettled'
import { seedProjects } from './seedProjects'
import { longestTask, pageListRead, stillsOnScreenDrawn, watchLongTasks } from './cardStills'

const PROJECTS = 200
let env: E2eEnv
let storageScript: string

beforeAll(async () => {
  ;[env, storageScript] = await Promise.all([startE2e(), bundleStoragePage()])
  seedProjects(env.host.dataDir, PROJECTS)
})
afterAll(async () => {
  await env?.close()
})

it('measures the projects page over 200 projects', async () => {
  const [first, firstPage] = await visit('first visit (stills drawn live, pictures drawn in the background)')
  // the page asks for the pictures, so it stays open until they are drawn
  const pictures = await picturesSettled(join(env.host.dataDir, 'cache', 'card-stills'))
  await firstPage.close()
  const [second, secondPage] = await visit(`second visit (${pictures} pictures in the cache folder)`)
  await secondPage.close()
  console.log(`projects page, ${PROJECTS} projects (test host ${devhostBinary})\n${first}\n${second}`)
})

async function visit(label: string): Promise<[string, BrowserContext]> {
  const { page, context } = await newTrackedPage(env.browser, env.host.url)
  await page.setViewportSize({ width: 1600, height: 1000 })
  await page.addInitScript(() => localStorage.setItem('vellorand.splash.seen.v1', '1'))
  // start on a light page so that entering /projects is a client-side navigation of the running app
  await page.goto('/record-controls')
  await page.getByRole('status', { name: 'Recording' }).waitFor()
  await page.addScriptTag({ content: storageScript })

  await page.evaluate(watchLongTasks)
  const listMs = await page.evaluate(async () => {
    const start = performance.now()
    await window.vellorandStorage.listProjects()
    return performance.now() - start
  })
  const listLongestMs = await page.evaluate(longestTask)
  const start = await page.evaluate(() => {
    // the page's own list read is timed from the native calls' resource entries
    performance.setResourceTimingBufferSize(10_000)
    performance.clearResourceTimings()
    history.pushState({}, '', '/projects')
    dispatchEvent(new PopStateEvent('popstate'))
    return performance.now()
  })
  // the first screen: the list is shown and every card on screen shows its still
  await page.waitForFunction(() => document.querySelector('[data-project-card]') !== null, undefined, { polling: 5, timeout: 120_000 })
  await page.waitForFunction(stillsOnScreenDrawn, undefined, { polling: 5, timeout: 120_000 })
  const firstScreenMs = (await page.evaluate(() => performance.now())) - start
  // painted: every card is on the page, every card on screen shows its still, fonts are loaded and
  // two frames have been shown
  await page.waitForFunction((count) => document.querySelectorAll('[data-project-card]').length >= count, PROJECTS, { polling: 5, timeout: 120_000 })
  await page.waitForFunction(stillsOnScreenDrawn, undefined, { polling: 5, timeout: 120_000 })
  const pageMs = await page.evaluate(async (start) => {
    await document.fonts.ready
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))
    return performance.now() - start
  }, start)
  const enterLongestMs = await page.evaluate(longestTask)
  const pageRead = await page.evaluate(pageListRead, start)
  const stillsAfterEntering = await page.locator('[data-preview-still]').count()

  // the last row: scrolled to the bottom, until the cards there show their stills
  const scrollMs = await page.evaluate(async () => {
    const start = performance.now()
    scrollTo(0, document.documentElement.scrollHeight)
    await new Promise((r) => requestAnimationFrame(r))
    return start
  })
  await page.waitForFunction(stillsOnScreenDrawn, undefined, { polling: 5, timeout: 120_000 })
  const lastRowMs = (await page.evaluate(() => performance.now())) - scrollMs
  const scrollLongestMs = await page.evaluate(longestTask)

  const cdp = await context.newCDPSession(page)
  await cdp.send('HeapProfiler.collectGarbage')
  await cdp.send('Performance.enable')
  const { metrics } = await cdp.send('Performance.getMetrics')
  const metric = (name: string) => metrics.find((m) => m.name === name)?.value ?? NaN
  const cards = await page.locator('[data-project-card]').count()
  const stills = await page.locator('[data-preview-still]').count()
  const players = await page.locator('[data-preview-player]').count()
  const pictures = await page.locator('img[data-preview-still]').count()
  return [
    `${label}\n` +
      `  listProjects alone: ${listMs.toFixed(0)} ms (longest task ${listLongestMs.toFixed(0)} ms)\n` +
      `  entering /projects to the list shown and the stills on screen drawn: ${firstScreenMs.toFixed(0)} ms\n` +
      `  the list read inside the page: native calls from ${pageRead.from.toFixed(0)} to ${pageRead.to.toFixed(0)} ms after entering (${(pageRead.to - pageRead.from).toFixed(0)} ms, ${((pageRead.to - pageRead.from) / listMs).toFixed(2)}× listProjects alone)\n` +
      `  entering /projects to all ${cards} cards painted, stills on screen drawn: ${pageMs.toFixed(0)} ms (${(pageMs / listMs).toFixed(2)}× listProjects; goal within 1.5×)\n` +
      `  longest task while entering: ${enterLongestMs.toFixed(0)} ms; ${stillsAfterEntering} stills drawn by then\n` +
      `  scrolled to the last row, its stills drawn: ${lastRowMs.toFixed(0)} ms (longest task ${scrollLongestMs.toFixed(0)} ms)\n` +
      `  ${stills} stills (${pictures} of them pictures), ${players} players mounted, JS heap ${(metric('JSHeapUsedSize') / 2 ** 20).toFixed(1)} MB, ${metric('Nodes')} DOM nodes`,
    context,
  ]
}
