// A 200-layer, 60 fps project in the editor: one clip dragged over 300 pointer moves (one per
// animation frame) and 50 Ctrl+wheel zoom steps. Prints the main-thread time of each move, from
// the event to the end of the render it caused, the frames that came late meanwhile, how many
// timeline rows, layers-panel rows and preview layers rendered per move, how many project
// writes the autosave made while the pointer moved, and how many timeline rows and composited
// layers the page holds afterwards.
//
// BENCH_WEB_DIRS="before=/path/to/web,after=/other/web" measures other builds of the web
// application (each a `dist/web` folder) in the same run, back to back against one test host, so
// their figures compare at the same machine load; without it the host's own build is measured.
import { cpus, loadavg } from 'node:os'
import { afterAll, beforeAll, it } from 'vitest'
import { startE2e, type E2eEnv } from '../../e2e/harness'
import { installRowRenderCounter } from '../../e2e/timeline/rowRenderCounter'
import { openBenchProject } from './benchProject'
import { webBuilds } from './webBuilds'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const stats = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b)
  return { median: s[Math.floor(s.length / 2)], p95: s[Math.floor(s.length * 0.95)] }
}

const builds = webBuilds()

it('drags a clip and wheel-zooms in a 200-layer project', async () => {
  console.log(`load average: ${loadavg().map((l) => l.toFixed(1)).join(' ')} on ${cpus().length} cores`)
  if (builds.length === 0) await measure('timeline')
  for (const build of builds) await measure(`timeline (${build.label})`, build.dir)
  console.log(`load average: ${loadavg().map((l) => l.toFixed(1)).join(' ')}`)
})

async function measure(label: string, webDir?: string) {
  const { page, bar } = await openBenchProject(env, webDir, (page) => page.addInitScript(installRowRenderCounter))
  const x = bar.x + 20
  const y = bar.y + bar.height / 2
  await page.mouse.move(x, y)
  await page.mouse.down()
  await page.evaluate(() => {
    window.__rowRenders = {}
    window.__treeRowRenders = {}
    window.__previewLayerRenders = {}
  })
  let writes = 0
  const countWrites = (request: { url(): string }) => {
    if (request.url().includes(encodeURIComponent('plugin:fs|write_text_file'))) writes++
  }
  page.on('request', countWrites)
  const drag = await page.evaluate(
    async ({ x, y }) => {
      // a message posted after the event runs after the render the event scheduled
      const afterRender = () => new Promise<void>((done) => {
        const channel = new MessageChannel()
        channel.port1.onmessage = () => done()
        channel.port2.postMessage(null)
      })
      const frame = () => new Promise<number>((done) => requestAnimationFrame(done))
      const costs: number[] = []
      let late = 0
      let last = await frame()
      for (let i = 1; i <= 300; i++) {
        const t0 = performance.now()
        window.dispatchEvent(new PointerEvent('pointermove', { clientX: x + i, clientY: y, bubbles: true }))
        await afterRender()
        costs.push(performance.now() - t0)
        const now = await frame()
        if (now - last > 1.5 * (1000 / 60)) late++
        last = now
      }
      return { costs, late }
    },
    { x, y },
  )
  page.off('request', countWrites)
  await page.mouse.up()
  const sum = (counts: Record<string, number>) => Object.values(counts).reduce((a, b) => a + b, 0)
  const rowRenders = await page.evaluate(() => window.__rowRenders)
  const treeRowRenders = await page.evaluate(() => window.__treeRowRenders)
  const previewLayerRenders = await page.evaluate(() => window.__previewLayerRenders)

  const tracks = (await page.getByRole('region', { name: 'Timeline tracks' }).boundingBox())!
  await page.mouse.move(tracks.x + 500, tracks.y + 100)
  await page.keyboard.down('Control')
  const zoomCosts: number[] = []
  for (let i = 0; i < 50; i++) {
    const t0 = Date.now()
    await page.mouse.wheel(0, i < 25 ? -100 : 100)
    zoomCosts.push(Date.now() - t0)
  }
  await page.keyboard.up('Control')

  // The compositor's layers with the timeline at rest: each is merged again on every frame of a drag.
  const cdp = await page.context().newCDPSession(page)
  let compositedLayers = 0
  cdp.on('LayerTree.layerTreeDidChange', (e) => {
    if (e.layers) compositedLayers = e.layers.length
  })
  await cdp.send('LayerTree.enable')
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))))
  await cdp.send('LayerTree.disable')
  const timelineRows = await page.locator('[data-layer-row]').count()

  const d = stats(drag.costs)
  const z = stats(zoomCosts)
  console.log(
    `${label}: drag over 200 layers, per move median ${d.median.toFixed(2)} ms, p95 ${d.p95.toFixed(2)} ms (goal p95 < 16.7 ms); ` +
      `${drag.late} of 300 frames late; ${(sum(rowRenders) / 300).toFixed(2)} timeline rows and ${(sum(treeRowRenders) / 300).toFixed(2)} layers-panel rows and ${(sum(previewLayerRenders) / 300).toFixed(2)} preview layers rendered per move; ` +
      `${writes} project writes during the drag; wheel zoom step round trip median ${z.median} ms, p95 ${z.p95} ms; ` +
      `${timelineRows} timeline rows in the page, ${compositedLayers} composited layers`,
  )
  await page.context().close()
}
