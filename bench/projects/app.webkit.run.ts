// The desktop app itself (WebKitGTK, under xvfb-run) over 200 stored projects: start-up, the projects
// page on a first and a second visit next to listProjects alone, and the web process's memory.
// - Start-up is timed from the app process's start (its start time in /proc) to the document's load
//   (the page the app shows before any of the library is drawn: the empty page) and to the library's
//   first card painted with its still.
// - A visit enters /projects from a light page, as the Chromium benchmark does.
// Figures are printed, nothing is asserted.
import { existsSync, readFileSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, it } from 'vitest'
import { appIdentifier, makeAppFolders, startApp, type AppFolders, type RunningApp } from '../../e2e/webkit/appDriver'
import { bundleStoragePage } from '../../e2e/storage/storageBundle'
import { picturesSettled } from './picturesSettled'
import { seedProjects } from './seedProjects'
import { stillsOnScreenDrawn } from './cardStills'

const PROJECTS = 200
let folders: AppFolders
let app: RunningApp | undefined
let storageScript: string

beforeAll(async () => {
  ;[folders, storageScript] = await Promise.all([makeAppFolders(), bundleStoragePage()])
  seedProjects(folders.appData, PROJECTS)
})
afterAll(async () => {
  await app?.stop()
  await folders?.remove()
})

/** The processes below `pid`, with their command names. */
function descendants(pid: number): { pid: number; name: string }[] {
  const list = readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean).map(Number)
  return list.flatMap((child) => {
    const name = existsSync(`/proc/${child}/comm`) ? readFileSync(`/proc/${child}/comm`, 'utf8').trim() : ''
    return [{ pid: child, name }, ...descendants(child)]
  })
}

/** When a process started, in ms since the epoch (10 ms steps). */
function startedAt(pid: number): number {
  const boot = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))![1])
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8')
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ')
  return boot * 1000 + Number(fields[19]) * 10
}

const rssMb = (pid: number) => Number(/^VmRSS:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))![1]) / 1024

/** The app's process and its web processes, found from the WebDriver process. */
function appProcesses(running: RunningApp) {
  const driver = Number(readFileSync(`/proc/self/task/${process.pid}/children`, 'utf8').trim().split(/\s+/).find((pid) => {
    const comm = existsSync(`/proc/${pid}/comm`) ? readFileSync(`/proc/${pid}/comm`, 'utf8').trim() : ''
    return comm.startsWith('WebKitWebDriver')
  }))
  const below = descendants(driver)
  const main = below.find((p) => p.name.startsWith('vellorand'))
  if (!main) throw new Error(`no app process below the driver: ${JSON.stringify(below)} ${running.stderr().slice(-500)}`)
  return { app: main.pid, web: below.filter((p) => p.name.startsWith('WebKitWebProces')).map((p) => p.pid) }
}

/** Runs a page-side wait: resolves with performance.now() once `probe` holds (polled every 5 ms). */
function pageTimeWhen(running: RunningApp, probe: () => boolean): Promise<number> {
  return running.browser.executeAsync((source: string, done: (t: number) => void) => {
    const check = new Function(`return (${source})()`) as () => boolean
    const tick = () => (check() ? done(performance.now()) : setTimeout(tick, 5))
    tick()
  }, probe.toString())
}

const firstCardShown = () =>
  [...document.querySelectorAll('[data-template-preview]')].some((el) => {
    const still = el.querySelector('[data-preview-still]')
    return still !== null && (!(still instanceof HTMLImageElement) || (still.complete && still.naturalWidth > 0))
  })

async function start(label: string): Promise<string> {
  app = await startApp(folders)
  const running = app
  const { app: pid } = appProcesses(running)
  const launched = startedAt(pid)
  const origin = await running.browser.execute(() => performance.timeOrigin)
  const loaded = await running.browser.execute(() => (performance.getEntriesByType('navigation')[0] as PerformanceNavigationTiming).loadEventEnd)
  const firstCard = await pageTimeWhen(running, firstCardShown)
  return (
    `${label}\n` +
    `  launch to the empty page (document loaded): ${(origin + loaded - launched).toFixed(0)} ms\n` +
    `  launch to the library's first card painted with its still: ${(origin + firstCard - launched).toFixed(0)} ms (${((origin + firstCard - launched) / (origin + loaded - launched)).toFixed(2)}× the empty page; goal ≤ 2 s and ≤ 1.5×)`
  )
}

async function visit(label: string): Promise<string> {
  const running = app!
  const { browser } = running
  await browser.execute(() => {
    history.pushState({}, '', '/record-controls')
    dispatchEvent(new PopStateEvent('popstate'))
  })
  await browser.waitUntil(() => browser.execute(() => document.querySelector('[data-project-card]') === null), { timeout: 30_000 })
  await browser.execute((src: string) => {
    if ((window as unknown as { vellorandStorage?: unknown }).vellorandStorage) return
    const script = document.createElement('script')
    script.textContent = src
    document.head.append(script)
  }, storageScript)
  const listMs = await browser.executeAsync((done: (ms: number) => void) => {
    const start = performance.now()
    void (window as unknown as { vellorandStorage: { listProjects(): Promise<unknown> } }).vellorandStorage.listProjects().then(() => done(performance.now() - start))
  })
  await browser.execute((source: string) => {
    ;(window as unknown as StillsProbe).stillsShown = new Function(`return (${source})`)() as () => boolean
  }, stillsOnScreenDrawn.toString())
  const start = await browser.execute(() => {
    history.pushState({}, '', '/projects')
    dispatchEvent(new PopStateEvent('popstate'))
    return performance.now()
  })
  const firstScreen = await pageTimeWhen(running, () => document.querySelector('[data-project-card]') !== null && (window as unknown as StillsProbe).stillsShown())
  const all = await pageTimeWhen(running, () => document.querySelectorAll('[data-project-card]').length >= 200 && (window as unknown as StillsProbe).stillsShown())
  const painted = await browser.executeAsync((done: (t: number) => void) => {
    void document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now()))))
  })
  await new Promise((r) => setTimeout(r, 3000))
  const web = appProcesses(running).web.map(rssMb)
  const pictures = await browser.execute(() => document.querySelectorAll('img[data-preview-still]').length)
  const stills = await browser.execute(() => document.querySelectorAll('[data-preview-still]').length)
  return (
    `${label}\n` +
    `  listProjects alone: ${listMs.toFixed(0)} ms\n` +
    `  entering /projects to the list shown and the stills on screen drawn: ${(firstScreen - start).toFixed(0)} ms\n` +
    `  entering /projects to all ${PROJECTS} cards painted, stills on screen drawn: ${(painted - start).toFixed(0)} ms (${((painted - start) / listMs).toFixed(2)}× listProjects; ${((all - start) / listMs).toFixed(2)}× before fonts and two frames)\n` +
    `  ${stills} stills (${pictures} of them pictures); web process resident memory ${web.map((mb) => `${mb.toFixed(0)} MB`).join(', ')} (goal ≤ 400 MB)`
  )
}


/** The stills probe, handed to the page as source text. */
interface StillsProbe {
  stillsShown(): boolean
}

it('measures the desktop app over 200 projects', { timeout: 600_000 }, async () => {
  const lines: string[] = []
  lines.push(await start('first start (no pictures yet)'))
  lines.push(await visit('first visit: stills drawn live'))
  const pictures = await picturesSettled(join(folders.cacheHome, appIdentifier, 'card-stills'))
  await app!.stop()
  app = undefined
  lines.push(await start(`second start (${pictures} pictures in the cache folder)`))
  lines.push(await visit('second visit: pictures'))
  console.log(`desktop app (WebKitGTK) over ${PROJECTS} projects\n${lines.join('\n')}`)
})
