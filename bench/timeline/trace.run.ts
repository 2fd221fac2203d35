// Where a clip drag's frames go: records a browser trace of 120 pointer moves over the 200-layer
// project, once with the preview shown and once with it hidden, and prints the main thread's time
// per frame by trace event (style, layout, paint, layerize…) next to the composited layer count.
// BENCH_WEB_DIRS works as in drag.run.ts; BENCH_TRACE_DIR keeps the raw traces (JSON) there.
import { mkdirSync, writeFileSync } from 'node:fs'
import { loadavg } from 'node:os'
import { join } from 'node:path'
import type { CDPSession, Page } from 'playwright-core'
import { afterAll, beforeAll, it } from 'vitest'
import { startE2e, type E2eEnv } from '../../e2e/harness'
import { openBenchProject } from './benchProject'
import { webBuilds } from './webBuilds'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const MOVES = 120
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'viz']
/** Main-thread events worth a line each; nested ones (Layerize inside the frame update) are listed on their own. */
const REPORTED = ['EventDispatch', 'FunctionCall', 'UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint', 'Layerize', 'PaintArtifactCompositor::Update', 'Commit', 'UpdateLayer', 'UpdateLayerTree', 'RunTask']

interface TraceEvent {
  name: string
  ph: string
  dur?: number
  pid: number
  tid: number
  args?: { name?: string }
}

it('traces a clip drag with the preview shown and hidden', async () => {
  const builds = webBuilds()
  console.log(`load average: ${loadavg().map((l) => l.toFixed(1)).join(' ')}`)
  for (const build of builds.length ? builds : [{ label: 'host build', dir: undefined }]) {
    for (const hidePreview of [false, true]) await traceDrag(`${build.label}, preview ${hidePreview ? 'hidden' : 'shown'}`, build.dir, hidePreview)
  }
})

async function traceDrag(label: string, webDir: string | undefined, hidePreview: boolean) {
  const { page, bar } = await openBenchProject(env, webDir)
  if (hidePreview) await page.addStyleTag({ content: '[data-preview-frame] { display: none !important }' })
  const cdp = await page.context().newCDPSession(page)
  const layers = await compositedLayers(cdp, page)
  await page.mouse.move(bar.x + 20, bar.y + bar.height / 2)
  await page.mouse.down()

  const events: TraceEvent[] = []
  cdp.on('Tracing.dataCollected', (e) => events.push(...(e.value as TraceEvent[])))
  const done = new Promise<void>((resolve) => cdp.once('Tracing.tracingComplete', () => resolve()))
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: CATEGORIES }, transferMode: 'ReportEvents' })
  await page.evaluate(
    async ({ x, y, moves }) => {
      const frame = () => new Promise<number>((done) => requestAnimationFrame(done))
      for (let i = 1; i <= moves; i++) {
        window.dispatchEvent(new PointerEvent('pointermove', { clientX: x + i, clientY: y, bubbles: true }))
        await frame()
      }
    },
    { x: bar.x + 20, y: bar.y + bar.height / 2, moves: MOVES },
  )
  await cdp.send('Tracing.end')
  await done
  await page.mouse.up()
  if (process.env.BENCH_TRACE_DIR) {
    mkdirSync(process.env.BENCH_TRACE_DIR, { recursive: true })
    writeFileSync(join(process.env.BENCH_TRACE_DIR, `${label.replace(/[^a-z0-9]+/gi, '-')}.json`), JSON.stringify({ traceEvents: events }))
  }

  // The renderer's main thread is the one named CrRendererMain in the page's process.
  const main = events.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain' && events.some((x) => x.pid === e.pid && x.name === 'Layerize'))
  const perFrame = new Map<string, number>()
  for (const e of events) {
    if (!main || e.pid !== main.pid || e.tid !== main.tid || e.ph !== 'X' || !REPORTED.includes(e.name)) continue
    perFrame.set(e.name, (perFrame.get(e.name) ?? 0) + (e.dur ?? 0) / 1000 / MOVES)
  }
  const figures = REPORTED.filter((n) => perFrame.has(n)).map((n) => `${n} ${perFrame.get(n)!.toFixed(2)}`)
  console.log(`${label}: ${layers} composited layers; main thread ms per move: ${figures.join(', ')}`)
  await page.context().close()
}

async function compositedLayers(cdp: CDPSession, page: Page): Promise<number> {
  let count = 0
  const onChange = (e: { layers?: unknown[] }) => {
    if (e.layers) count = e.layers.length
  }
  cdp.on('LayerTree.layerTreeDidChange', onChange)
  await cdp.send('LayerTree.enable')
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))))
  await cdp.send('LayerTree.disable')
  cdp.off('LayerTree.layerTreeDidChange', onChange)
  return count
}
