// On a 1080 × 1920, 60 fps project with 300 layers: entering the editor until its preview shows a
// painted frame, next to the render page's first frame of the same project; and seek-to-painted
// latency in the editor preview next to the bare player on the same project.
import { mkdirSync, writeFileSync } from 'node:fs'
import { join, resolve } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, it } from 'vitest'
import { launchChromium, startDevhost, type Devhost } from '../../e2e/harness'
import { serveBuiltPages } from '../../e2e/motion/fixtureBundle'
import { startStaticServer, type StaticServer } from '../../e2e/motion/staticServer'
import { renderBundleDir } from '../../e2e/motion/stillHarness'
import { EDITOR_PLAYER } from './editorPlayer'
import { newBlurLayer, newShapeLayer, newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Layer, type Project } from '../../web/model/project'

const RUNS = 3
const SEEKS = 60
const VIEWPORT = { width: 1600, height: 1000 }

function project300(): Project {
  const p = createProject('bench 300', { width: 1080, height: 1920 })
  const layers: Layer[] = []
  for (let i = 0; i < 300; i++) {
    const id = `l${i}`
    const base = i % 3 === 0 ? newTextLayer({ id, fps: 60, text: `Line ${i}` }) : i % 3 === 1 ? newShapeLayer({ id, fps: 60 }) : newBlurLayer({ id, fps: 60 })
    layers.push({ ...base, startFrame: (i * 11) % 300, durationInFrames: 300, x: ((i % 7) - 3) * 120, y: ((i % 11) - 5) * 150 } as Layer)
  }
  return { ...p, id: 'bench300', fps: 60, durationInFrames: 600, layers }
}

let browser: Browser
let host: Devhost
let bundle: StaticServer
let bare: StaticServer
const project = project300()
const props = JSON.stringify({ project, assetUrls: {} })

beforeAll(async () => {
  host = await startDevhost()
  mkdirSync(join(host.dataDir, 'projects', project.id), { recursive: true })
  writeFileSync(join(host.dataDir, 'projects', project.id, 'project.json'), JSON.stringify(project))
  bundle = await startStaticServer(renderBundleDir)
  bare = await serveBuiltPages(resolve(import.meta.dirname, '../../e2e/layers-media/preview'), { alias: { '@': resolve(import.meta.dirname, '../../web') } })
  for (const s of [bundle, bare]) s.route('/bench-props.json', (_q, r) => void r.writeHead(200, { 'content-type': 'application/json' }).end(props))
  browser = await launchChromium()
})
afterAll(async () => {
  await browser?.close()
  await bundle?.close()
  await bare?.close()
  await host?.stop()
})

const stats = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b)
  return { mean: s.reduce((a, b) => a + b, 0) / s.length, p95: s[Math.min(s.length - 1, Math.floor(s.length * 0.95))] }
}
const ms = (x: number) => `${x.toFixed(1)} ms`

/** Milliseconds from navigation start until the editor's preview frame is shown and painted. */
async function editorFirstFrame(page: Page): Promise<number> {
  await page.goto(`${host.url}/editor/${project.id}`)
  await page.waitForFunction(() => {
    const frame = document.querySelector('[data-preview-frame]')
    return !!frame && !frame.firstElementChild?.classList.contains('invisible') && !!frame.querySelector('[data-vellorand-text-id]')
  })
  return page.evaluate(() => new Promise<number>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now())))))
}

async function renderFirstFrame(page: Page): Promise<number> {
  await page.goto(`${bundle.url}/index.html?props=bench-props.json`)
  await page.waitForFunction(() => window.vellorandRender !== undefined)
  return page.evaluate(async () => {
    await window.vellorandRender!.ready
    await window.vellorandRender!.setFrame(0)
    return performance.now()
  })
}

/** Seeks `count` frames spread over the project, each until painted (two animation frames). */
const seekTimes = (page: Page, handle: string, count: number) =>
  page.evaluate(
    async ({ handle, count }) => {
      const player = (0, eval)(handle)
      const out: number[] = []
      const painted = () => new Promise((d) => requestAnimationFrame(() => requestAnimationFrame(d)))
      for (let i = 0; i < count; i++) {
        const t = performance.now()
        player.seekTo((i * 97) % 600)
        await painted()
        out.push(performance.now() - t)
      }
      return out
    },
    { handle, count },
  )

it('editor preview against the render page and the bare player, 300 layers at 1080 × 1920, 60 fps', async () => {
  const editor: number[] = []
  const render: number[] = []
  for (let i = 0; i < RUNS; i++) {
    const a = await browser.newPage({ viewport: VIEWPORT })
    editor.push(await editorFirstFrame(a))
    await a.close()
    const b = await browser.newPage({ viewport: { width: 1080, height: 1920 } })
    render.push(await renderFirstFrame(b))
    await b.close()
  }
  const e = stats(editor)
  const r = stats(render)
  console.log(`first painted frame: editor ${ms(e.mean)} (runs ${editor.map(ms).join(', ')}), render page ${ms(r.mean)}; ratio ${(e.mean / r.mean).toFixed(2)}×`)

  const ed = await browser.newPage({ viewport: VIEWPORT })
  await editorFirstFrame(ed)
  const frame = (await ed.locator('[data-preview-frame]').boundingBox())!
  const br = await browser.newPage({ viewport: VIEWPORT })
  await br.goto(`${bare.url}/index.html?props=bench-props.json&w=${frame.width}&h=${frame.height}`)
  await br.waitForFunction(() => (window as any).player)
  // warm both once, then measure alternately so machine load falls on both alike
  await seekTimes(ed, EDITOR_PLAYER, 5)
  await seekTimes(br, 'window.player', 5)
  const edT: number[] = []
  const brT: number[] = []
  for (let i = 0; i < 4; i++) {
    edT.push(...(await seekTimes(ed, EDITOR_PLAYER, SEEKS / 4)))
    brT.push(...(await seekTimes(br, 'window.player', SEEKS / 4)))
  }
  const es = stats(edT)
  const bs = stats(brT)
  console.log(`seek to painted: editor mean ${ms(es.mean)}, p95 ${ms(es.p95)}; bare player mean ${ms(bs.mean)}, p95 ${ms(bs.p95)}; ratio ${(es.mean / bs.mean).toFixed(2)}× (goal ≤ 1.2×)`)
  await ed.close()
  await br.close()
})
