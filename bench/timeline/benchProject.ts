import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { newTrackedPage, type E2eEnv } from '../../e2e/harness'
import { newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Layer, type Project } from '../../web/model/project'
import { serveWebFrom } from './webBuilds'

/** 200 titles of 100 frames each, spread over the first 600 frames of a 60 fps project. */
export function benchProject(): Project {
  const base = createProject('timeline bench')
  const layers: Layer[] = Array.from({ length: 200 }, (_, i) => ({ ...newTextLayer({ id: `t${i}`, fps: 60, text: `Title ${i}` }), name: `Title ${i}`, startFrame: (i * 13) % 500, durationInFrames: 100 }))
  return { ...base, id: 'bench', fps: 60, durationInFrames: 1800, layers, ui: { ...base.ui, timelineZoom: 1, timelineHeight: 600 } }
}

/**
 * Stores the bench project in the host's data folder and opens it in the editor, from the build in
 * `webDir` when given; `beforeLoad` runs first (init scripts). Returns the page with the first
 * clip's bar on screen.
 */
export async function openBenchProject(env: E2eEnv, webDir: string | undefined, beforeLoad?: (page: Page) => Promise<void>) {
  const project = benchProject()
  const dir = join(env.host.dataDir, 'projects', project.id)
  mkdirSync(dir, { recursive: true })
  writeFileSync(join(dir, 'project.json'), JSON.stringify(project))
  const { page } = await newTrackedPage(env.browser, env.host.url)
  if (webDir) await serveWebFrom(page, webDir)
  await beforeLoad?.(page)
  await page.setViewportSize({ width: 1600, height: 1000 })
  await page.goto(`/editor/${project.id}`)
  const bar = (await page.getByRole('button', { name: 'Title 0 clip' }).boundingBox())!
  return { page, bar }
}
