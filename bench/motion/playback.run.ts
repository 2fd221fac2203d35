// Frames painted while playing 10 s of each shipped sample: in the editor, in the bare player at the
// size of the editor's preview frame (the editor's default window, 1400 × 900), and for a one-box
// project in the same bare player at the same size, all in one run of Chromium. BENCH_WEB_DIRS
// ("label=/path/to/dist/web,…") measures the editor of each of those builds as well, back to back.
import { mkdirSync, writeFileSync } from 'node:fs'
import { loadavg } from 'node:os'
import { join, resolve } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, it } from 'vitest'
import { launchChromium, startDevhost, type Devhost } from '../../e2e/harness'
import { serveBuiltPages } from '../../e2e/motion/fixtureBundle'
import type { StaticServer } from '../../e2e/motion/staticServer'
import { newShapeLayer } from '../../web/model/layerDefaults'
import { createProject, type Project } from '../../web/model/project'
import { SAMPLE_TEMPLATES } from '../../web/templates/samples'
import { EDITOR_PLAYER } from '../editor/editorPlayer'
import { serveWebFrom, webBuilds } from '../timeline/webBuilds'
import { installFrameWatch } from './frameWatch'

const PLAY_MS = 10_000
const WINDOW = { width: 1400, height: 900 }

let browser: Browser
let host: Devhost
let bare: StaticServer

/** One box on a solid background: what this browser and machine allow. */
function oneBox(size: { width: number; height: number }): Project {
  const p = createProject('one box', size)
  const box = { ...newShapeLayer({ id: 'box', fps: 60 }), startFrame: 0, durationInFrames: 900 }
  return { ...p, id: 'onebox', fps: 60, durationInFrames: 900, layers: [box], background: { kind: 'solid', color: '#202020' } }
}

const samples = SAMPLE_TEMPLATES.map(({ slug, project }) => ({ slug, project: { ...project, id: `bench-${slug}` } as Project }))

beforeAll(async () => {
  host = await startDevhost()
  for (const { project } of samples) {
    mkdirSync(join(host.dataDir, 'projects', project.id), { recursive: true })
    writeFileSync(join(host.dataDir, 'projects', project.id, 'project.json'), JSON.stringify(project))
  }
  bare = await serveBuiltPages(resolve(import.meta.dirname, '../../e2e/layers-media/preview'), { alias: { '@': resolve(import.meta.dirname, '../../web') } })
  const serve = (name: string, project: Project) => {
    const body = JSON.stringify({ project, assetUrls: {} })
    bare.route(`/${name}.json`, (_q, r) => void r.writeHead(200, { 'content-type': 'application/json' }).end(body))
  }
  for (const { slug, project } of samples) serve(slug, project)
  serve('onebox-landscape', oneBox({ width: 1920, height: 1080 }))
  serve('onebox-portrait', oneBox({ width: 1080, height: 1920 }))
  browser = await launchChromium({ autoplay: true })
}, 180_000)
afterAll(async () => {
  await browser?.close()
  await bare?.close()
  await host?.stop()
})

/**
 * Plays the page's player from frame 0 for PLAY_MS (or to its end) and counts the distinct frames
 * committed before each animation frame's paint; a frame replaced before a paint is not counted.
 */
async function play(page: Page, handle: string) {
  return page.evaluate(
    async ({ handle, ms }) => {
      const player = (0, eval)(handle)
      player.seekTo(0)
      await new Promise((d) => requestAnimationFrame(() => requestAnimationFrame(d)))
      const painted = new Set<number>()
      let playing = true
      const look = () => {
        if (!playing) return
        if (window.__shownFrame !== undefined) painted.add(window.__shownFrame)
        requestAnimationFrame(look)
      }
      const start = performance.now()
      let end = start + ms
      player.addEventListener('pause', () => (end = Math.min(end, performance.now())))
      player.play()
      requestAnimationFrame(look)
      await new Promise((d) => setTimeout(d, ms))
      playing = false
      player.pause()
      return { painted: painted.size, seconds: (end - start) / 1000 }
    },
    { handle, ms: PLAY_MS },
  )
}

async function openPage() {
  const page = await browser.newPage({ viewport: WINDOW })
  page.on('crash', () => console.log(`page crashed: ${page.url()}`))
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`))
  await page.addInitScript(installFrameWatch)
  return page
}

async function editorRun(project: Project, webDir?: string) {
  const page = await openPage()
  if (webDir) await serveWebFrom(page, webDir)
  try {
    await page.goto(`${host.url}/editor/${project.id}`)
    await page.waitForFunction(() => {
      const frame = document.querySelector('[data-preview-frame]')
      return !!frame && !frame.firstElementChild?.classList.contains('invisible')
    }, undefined, { timeout: 120_000 })
    const box = (await page.locator('[data-preview-frame]').boundingBox())!
    return { box: { width: Math.round(box.width), height: Math.round(box.height) }, ...(await play(page, EDITOR_PLAYER)) }
  } finally {
    await page.close()
  }
}

async function bareRun(props: string, box: { width: number; height: number }) {
  const page = await openPage()
  try {
    await page.goto(`${bare.url}/index.html?props=${props}.json&w=${box.width}&h=${box.height}`)
    await page.waitForFunction(() => (window as any).player, undefined, { timeout: 120_000 })
    await page.evaluate(() => document.fonts.ready)
    return await play(page, 'window.player')
  } finally {
    await page.close()
  }
}

const fps = (r: { painted: number; seconds: number }) => r.painted / r.seconds
const pct = (x: number) => `${(x * 100).toFixed(0)} %`

it('painted frames per second while playing each shipped sample: editor, bare player, one-box control', async () => {
  const rows: string[] = []
  for (const { slug, project } of samples) {
    const editor = await editorRun(project)
    const player = await bareRun(slug, editor.box)
    const portrait = project.resolution.height > project.resolution.width
    const control = await bareRun(portrait ? 'onebox-portrait' : 'onebox-landscape', editor.box)
    const others = []
    for (const build of webBuilds()) others.push(`  editor (${build.label}) ${fps(await editorRun(project, build.dir)).toFixed(1)}`)
    rows.push(
      `${slug.padEnd(18)} ${`${editor.box.width}×${editor.box.height}`.padEnd(9)} editor ${fps(editor).toFixed(1).padStart(5)}  player ${fps(player).toFixed(1).padStart(5)}  one box ${fps(control).toFixed(1).padStart(5)}  ` +
        `editor/player ${pct(fps(editor) / fps(player)).padStart(5)} (goal ≥ 95 %)  player/one box ${pct(fps(player) / fps(control)).padStart(5)} (goal ≥ 90 %)${others.join('')}`,
    )
  }
  console.log(`Chromium, painted frames per second over ${PLAY_MS / 1000} s of play, window ${WINDOW.width}×${WINDOW.height}:\n${rows.join('\n')}`)
  console.log(`load average: ${loadavg().map((l) => l.toFixed(1)).join(' ')}`)
}, 600_000)
