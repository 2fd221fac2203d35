// The timeline driven as a user drives it, on projects written into the test host's data folder.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { newTextLayer, newVideoLayer } from '../../web/model/layerDefaults'
import { createProject, type Layer, type Project } from '../../web/model/project'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

function store(project: Project) {
  const dir = join(env.host.dataDir, 'projects', project.id)
  mkdirSync(dir, { recursive: true })
  writeFileSync(join(dir, 'project.json'), JSON.stringify(project, null, 2))
}

const saved = (id: string): Project => JSON.parse(readFileSync(join(env.host.dataDir, 'projects', id, 'project.json'), 'utf8'))

const text = (id: string, startFrame: number, durationInFrames: number): Layer => ({ ...newTextLayer({ id, fps: 60, text: id }), name: id, startFrame, durationInFrames })

/** A 10 s, 60 fps project at zoom 1: 40 px per second, 2/3 px per frame. */
function project(id: string, layers: Layer[]): Project {
  const p = createProject(id)
  return { ...p, id, fps: 60, durationInFrames: 600, layers, ui: { ...p.ui, timelineZoom: 1, timelineHeight: 400 } }
}

async function openEditor(p: Project): Promise<Page> {
  store(p)
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await page.setViewportSize({ width: 1600, height: 1000 })
  await page.goto(`/editor/${p.id}`)
  await page.getByRole('region', { name: 'Timeline tracks' }).waitFor()
  return page
}

/** Waits until the store's autosave has written `check` into the project file. */
async function until(id: string, check: (p: Project) => boolean) {
  for (let i = 0; i < 100; i++) {
    if (check(saved(id))) return saved(id)
    await new Promise((r) => setTimeout(r, 50))
  }
  return saved(id)
}

async function drag(page: Page, from: { x: number; y: number }, to: { x: number; y: number }, opts: { alt?: boolean } = {}) {
  await page.mouse.move(from.x, from.y)
  await page.mouse.down()
  if (opts.alt) await page.keyboard.down('Alt')
  for (let i = 1; i <= 10; i++) await page.mouse.move(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10)
  await page.mouse.up()
  if (opts.alt) await page.keyboard.up('Alt')
}

describe('timeline', () => {
  it('moves a clip so that its start snaps to another clip’s end, and Alt places it exactly', async () => {
    const page = await openEditor(project('snap', [text('A', 0, 100), text('B', 200, 60)]))
    const bar = (await page.getByRole('button', { name: 'B clip' }).boundingBox())!
    const y = bar.y + bar.height / 2
    // 91 frames from 0 is 9 frames away from A's end at 100: within 6 px at 2/3 px per frame
    await drag(page, { x: bar.x + 20, y }, { x: bar.x + 20 - (200 - 91) * (2 / 3), y })
    expect((await until('snap', (p) => p.layers[1].startFrame !== 200)).layers[1]).toMatchObject({ startFrame: 100, durationInFrames: 60 })

    const moved = (await page.getByRole('button', { name: 'B clip' }).boundingBox())!
    await drag(page, { x: moved.x + 20, y }, { x: moved.x + 20 + 6, y }, { alt: true })
    expect((await until('snap', (p) => p.layers[1].startFrame !== 100)).layers[1].startFrame).toBe(109)
  })

  it('trims a video’s left end with its media offset following, and keeps the right end', async () => {
    const clip = { ...newVideoLayer({ id: 'v', assetId: 'none', name: 'v', durationInFrames: 300 }), startFrame: 150, trimStartFrame: 0 }
    const page = await openEditor(project('trim', [clip]))
    const bar = (await page.getByRole('button', { name: 'v clip' }).boundingBox())!
    const y = bar.y + bar.height / 2
    await drag(page, { x: bar.x + 2, y }, { x: bar.x + 2 + 40, y }, { alt: true })
    const p = await until('trim', (q) => q.layers[0].startFrame !== 150)
    expect(p.layers[0]).toMatchObject({ startFrame: 210, durationInFrames: 240, trimStartFrame: 60 })
  })

  it('reorders rows by dragging a header and zooms around the pointer with Ctrl+wheel', async () => {
    const page = await openEditor(project('order', [text('A', 0, 60), text('B', 0, 60), text('C', 0, 60)]))
    const header = async (id: string) => (await page.locator(`[data-layer-row="${id}"] > div`).first().boundingBox())!
    const c = await header('C')
    const a = await header('A')
    await drag(page, { x: c.x + 80, y: c.y + c.height / 2 }, { x: a.x + 80, y: a.y + 4 })
    expect((await until('order', (p) => p.layers[0].id === 'C')).layers.map((l) => l.id)).toEqual(['C', 'A', 'B'])
    await page.screenshot({ path: '/tmp/timeline-rows.png' })

    const tracks = (await page.getByRole('region', { name: 'Timeline tracks' }).boundingBox())!
    await page.mouse.move(tracks.x + 168 + 200, tracks.y + 60)
    await page.keyboard.down('Control')
    await page.mouse.wheel(0, -100)
    await page.keyboard.up('Control')
    expect((await until('order', (p) => p.ui.timelineZoom !== 1)).ui.timelineZoom).toBeCloseTo(1.1)
    // the page itself did not zoom
    expect(await page.evaluate(() => window.visualViewport?.scale ?? 1)).toBe(1)
  })

  it('opens the shortcuts dialog with "?" and lists the commands with Ctrl', async () => {
    const page = await openEditor(project('keys', []))
    await page.keyboard.press('Shift+?')
    const dialog = page.getByRole('dialog', { name: 'Keyboard shortcuts' })
    await dialog.waitFor()
    expect(await dialog.getByRole('listitem').count()).toBe(33)
    expect(await dialog.getByRole('region').count()).toBe(5)
    expect(await dialog.getByText('Ctrl', { exact: true }).count()).toBeGreaterThan(0)
    await page.screenshot({ path: '/tmp/timeline-shortcuts.png' })
    await page.keyboard.press('Escape')
    await dialog.waitFor({ state: 'hidden' })
  })
})
