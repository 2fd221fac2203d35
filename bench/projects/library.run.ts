// The projects page over 200 stored projects: time from entering /projects until every card is
// painted, next to the time listProjects alone takes in the same page, and the page's memory.
// Figures are printed, nothing is asserted.
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from '../../e2e/harness'
import { bundleStoragePage } from '../../e2e/storage/storageBundle'
import { createProject } from '../../web/model/project'
import { GLOBAL_TEMPLATES } from '../../web/templates/globalTemplates'

const PROJECTS = 200
let env: E2eEnv
let storageScript: string

beforeAll(async () => {
  ;[env, storageScript] = await Promise.all([startE2e(), bundleStoragePage()])
  // projects with real content: each a copy of a built-in template under its own folder
  for (let i = 0; i < PROJECTS; i++) {
    const template = GLOBAL_TEMPLATES[i % GLOBAL_TEMPLATES.length].project
    const project = { ...structuredClone(template), ...createProject(`Project ${i + 1}`), layers: template.layers, isTemplate: false }
    delete project.templateMeta
    const dir = join(env.host.dataDir, 'projects', project.id)
    mkdirSync(dir, { recursive: true })
    writeFileSync(join(dir, 'project.json'), JSON.stringify(project))
  }
})
afterAll(async () => {
  await env?.close()
})

it('measures the projects page over 200 projects', async () => {
  const { page, context } = await newTrackedPage(env.browser, env.host.url)
  await page.setViewportSize({ width: 1600, height: 1000 })
  await page.addInitScript(() => localStorage.setItem('vellorand.splash.seen.v1', '1'))
  // start on a light page so that entering /projects is a client-side navigation of the running app
  await page.goto('/record-controls')
  await page.getByRole('heading', { name: 'Recording controls' }).waitFor()
  await page.addScriptTag({ content: storageScript })

  const listMs = await page.evaluate(async () => {
    const start = performance.now()
    await window.vellorandStorage.listProjects()
    return performance.now() - start
  })
  const pageMs = await page.evaluate(async (count) => {
    const start = performance.now()
    history.pushState({}, '', '/projects')
    dispatchEvent(new PopStateEvent('popstate'))
    // painted: every card's still is mounted, fonts are loaded and two frames have been shown
    while (document.querySelectorAll('[data-project-card] [data-preview-still]').length < count) await new Promise((r) => setTimeout(r, 5))
    await document.fonts.ready
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))
    return performance.now() - start
  }, PROJECTS)

  const cdp = await context.newCDPSession(page)
  await cdp.send('HeapProfiler.collectGarbage')
  await cdp.send('Performance.enable')
  const { metrics } = await cdp.send('Performance.getMetrics')
  const metric = (name: string) => metrics.find((m) => m.name === name)?.value ?? NaN
  const cards = await page.locator('[data-project-card]').count()
  const players = await page.locator('[data-preview-player]').count()
  console.log(
    `projects page, ${PROJECTS} projects\n` +
      `  listProjects alone: ${listMs.toFixed(0)} ms\n` +
      `  entering /projects to all ${cards} cards painted: ${pageMs.toFixed(0)} ms (${(pageMs / listMs).toFixed(2)}× listProjects; goal within 1.5×)\n` +
      `  ${players} players mounted, JS heap ${(metric('JSHeapUsedSize') / 2 ** 20).toFixed(1)} MB, ${metric('Nodes')} DOM nodes`,
  )
  await context.close()
})
