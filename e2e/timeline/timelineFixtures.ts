// Projects for the timeline's browser tests, written into the test host's data folder, and the
// pointer gestures the tests repeat.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { newTrackedPage } from '../harness'
import { newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Layer, type Project } from '../../web/model/project'

export function storeProject(dataDir: string, project: Project) {
  const dir = join(dataDir, 'projects', project.id)
  mkdirSync(dir, { recursive: true })
  writeFileSync(join(dir, 'project.json'), JSON.stringify(project, null, 2))
}

export const savedProject = (dataDir: string, id: string): Project => JSON.parse(readFileSync(join(dataDir, 'projects', id, 'project.json'), 'utf8'))

export const text = (id: string, startFrame: number, durationInFrames: number): Layer => ({ ...newTextLayer({ id, fps: 60, text: id }), name: id, startFrame, durationInFrames })

/** A 10 s, 60 fps project at zoom 1: 40 px per second, 2/3 px per frame. */
export function timelineProject(id: string, layers: Layer[]): Project {
  const p = createProject(id)
  return { ...p, id, fps: 60, durationInFrames: 600, layers, ui: { ...p.ui, timelineZoom: 1, timelineHeight: 400 } }
}

export interface Opened {
  page: Page
  /** Console messages of the page, as "type: text". */
  console: string[]
}

/** Opens the editor on a stored project; `initScript` runs in the page before the application. */
export async function openEditor(browser: Browser, dataDir: string, baseUrl: string, p: Project, initScript?: () => void): Promise<Opened> {
  storeProject(dataDir, p)
  const { page } = await newTrackedPage(browser, baseUrl)
  const console: string[] = []
  page.on('console', (m) => console.push(`${m.type()}: ${m.text()}`))
  if (initScript) await page.addInitScript(initScript)
  await page.setViewportSize({ width: 1600, height: 1000 })
  await page.goto(`/editor/${p.id}`)
  await page.getByRole('region', { name: 'Timeline tracks' }).waitFor()
  return { page, console }
}

/**
 * Waits until the store's autosave has written a project that passes `check`, else answers the last
 * one written. A drag changes the store on every move, so on a slow machine the autosave can write a
 * position on the way: check for the value expected at the end, not merely for a change.
 */
export async function untilSaved(dataDir: string, id: string, check: (p: Project) => boolean): Promise<Project> {
  for (let i = 0; i < 100; i++) {
    if (check(savedProject(dataDir, id))) return savedProject(dataDir, id)
    await new Promise((r) => setTimeout(r, 50))
  }
  return savedProject(dataDir, id)
}

export async function drag(page: Page, from: { x: number; y: number }, to: { x: number; y: number }, opts: { alt?: boolean } = {}) {
  await page.mouse.move(from.x, from.y)
  await page.mouse.down()
  if (opts.alt) await page.keyboard.down('Alt')
  for (let i = 1; i <= 10; i++) await page.mouse.move(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10)
  await page.mouse.up()
  if (opts.alt) await page.keyboard.up('Alt')
}
