// The background preset picker: photo requests when it opens (against the cards in view) and the
// longest main-thread stall while its 149 cards are scrolled through, in the editor and, in the
// same run, the picker as the editor has it next to a plain grid with every card in the page.
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Browser, Locator, Page } from 'playwright-core'
import { afterAll, beforeAll, it } from 'vitest'
import { bundlePageScript, launchChromium, startDevhost, type Devhost } from '../../e2e/harness'
import { createProject } from '../../web/model/project'

const ROUNDS = 3

let browser: Browser
let host: Devhost
let pickerScript: string
const project = { ...createProject('bench picker'), id: 'benchpicker', selectedLayerId: '__background__' }

beforeAll(async () => {
  ;[host, pickerScript] = await Promise.all([startDevhost(), bundlePageScript(join(import.meta.dirname, 'pickerPage.tsx'))])
  mkdirSync(join(host.dataDir, 'projects', project.id), { recursive: true })
  writeFileSync(join(host.dataDir, 'projects', project.id, 'project.json'), JSON.stringify(project))
  browser = await launchChromium()
})
afterAll(async () => {
  await browser?.close()
  await host?.stop()
})

/** A fresh context (empty image cache) whose page records its longest main-thread task and its photo requests. */
async function instrumentedPage(): Promise<{ page: Page; photos: string[]; close(): Promise<void> }> {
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
  return { page, photos, close: () => context.close() }
}

interface TraceEvent {
  name: string
  ph: string
  pid: number
  tid: number
  dur?: number
  tdur?: number
  args?: { name?: string }
}

/**
 * CPU time of the page's main thread from a trace, in ms: all of it and its longest task. Thread
 * time rather than wall time, so a busy machine's waits for a core do not count.
 */
function mainThreadCpu(trace: Buffer): { total: number; longest: number } {
  const events = (JSON.parse(trace.toString('utf8')) as { traceEvents: TraceEvent[] }).traceEvents
  const main = events.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain').map((e) => `${e.pid}:${e.tid}`)
  const tasks = events.filter((e) => e.ph === 'X' && e.name === 'RunTask' && main.includes(`${e.pid}:${e.tid}`))
  const cpu = tasks.map((e) => (e.tdur ?? e.dur ?? 0) / 1000)
  return { total: cpu.reduce((a, b) => a + b, 0), longest: Math.max(0, ...cpu) }
}

interface ScrollFigures {
  /** Longest main-thread task (wall time, from the page's long-task observer; 0 when none over 50 ms). */
  task: number
  frame: number
  cpu: number
  longestCpu: number
}

/** Scrolls `scroller` to the end, 120 px a frame: the longest task and frame meanwhile and the main thread's CPU time, in ms. */
async function scrollThrough(page: Page, scroller: Locator): Promise<ScrollFigures> {
  await page.evaluate(() => ((window as unknown as { __longest: number }).__longest = 0))
  await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] })
  const frame = await scroller.evaluate(async (el) => {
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
  const { total, longest } = mainThreadCpu(await browser.stopTracing())
  const task = await page.evaluate(() => (window as unknown as { __longest: number }).__longest)
  return { task, frame, cpu: total, longestCpu: longest }
}

const ms = (x: number) => (x ? `${x.toFixed(0)} ms` : 'under 50 ms')

it('opens and scrolls the background picker in the editor', async () => {
  const { page, photos, close } = await instrumentedPage()
  await page.goto(`/editor/${project.id}`)
  const picker = page.getByRole('region', { name: 'Background presets' })
  await picker.waitFor()
  await page.waitForLoadState('networkidle')
  const cardsInView = await picker.locator('button[draggable="true"]').evaluateAll(
    (cards) => cards.filter((c) => { const r = c.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight && r.width > 0 }).length,
  )
  const atOpen = photos.length
  const fullSize = photos.filter((p) => !p.includes('/_thumbs/')).length
  const scroller = picker.locator('xpath=ancestor::div[contains(@class,"overflow-y-auto")][1]')
  const { task, frame, cpu, longestCpu } = await scrollThrough(page, scroller)
  console.log(
    `background picker in the editor: ${atOpen} photo requests at open for ${cardsInView} cards in view (${fullSize} full-size); ` +
      `scrolling 149 cards: longest main-thread task ${ms(task)} (CPU ${longestCpu.toFixed(0)} ms), longest frame ${frame.toFixed(0)} ms, ` +
      `main-thread CPU ${cpu.toFixed(0)} ms, ${photos.length} photos fetched`,
  )
  await close()
})

it('scrolls the windowed picker and a plain grid of all cards, alternately', async () => {
  const results: Record<'windowed' | 'plain', ScrollFigures[]> = { windowed: [], plain: [] }
  for (let round = 0; round < ROUNDS; round++) {
    for (const variant of ['plain', 'windowed'] as const) {
      const { page, close } = await instrumentedPage()
      await page.goto('/record-overlay')
      await page.addScriptTag({ content: pickerScript })
      await page.evaluate((v) => window.mountPicker(v), variant)
      await page.getByRole('region', { name: 'Background presets' }).waitFor()
      await page.waitForLoadState('networkidle')
      results[variant].push(await scrollThrough(page, page.locator('[data-scroller]')))
      await close()
    }
  }
  const line = (rs: ScrollFigures[]) =>
    `main-thread CPU ${rs.map((r) => r.cpu.toFixed(0)).join(' / ')} ms, longest task CPU ${rs.map((r) => r.longestCpu.toFixed(0)).join(' / ')} ms; ` +
    `wall: longest task ${rs.map((r) => ms(r.task)).join(' / ')}, longest frame ${rs.map((r) => `${r.frame.toFixed(0)} ms`).join(' / ')}`
  console.log(`scrolling 149 presets, ${ROUNDS} rounds:\n  plain grid, every card in the page (lazy thumbnails): ${line(results.plain)}\n  windowed grid (the editor's): ${line(results.windowed)}`)
})
