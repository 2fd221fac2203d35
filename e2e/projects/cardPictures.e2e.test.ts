// Card stills kept as pictures: the first visit draws a card's still live and has the render worker
// draw its picture into the cache folder; the next visit shows the picture at once, and it looks as
// the live still did. A project changed since gets a new picture in place of the old one.
import { existsSync, mkdirSync, readdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { createProject, type Project } from '../../web/model/project'
import { GLOBAL_TEMPLATES } from '../../web/templates/globalTemplates'
import { pictureOwner } from '../../web/templates/stillPictures'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { decodePng } from '../motion/png'
import { stillDiff } from '../webkit/stillDiff'

let env: E2eEnv

beforeAll(async () => {
  env = await startE2e()
}, 120_000)
afterAll(async () => {
  await env?.close()
})

const picturesDir = () => join(env.host.dataDir, 'cache', 'card-stills')
const picturesOf = (id: string) => (existsSync(picturesDir()) ? readdirSync(picturesDir()).filter((n) => pictureOwner(n) === id) : [])

/** A stored project with the content of a built-in template that tilts a device and sets titles. */
function seed(): Project {
  const template = GLOBAL_TEMPLATES.find((t) => t.project.layers.some((l) => l.type === 'device' && (l.tilt.x !== 0 || l.tilt.y !== 0))) ?? GLOBAL_TEMPLATES[0]
  const project: Project = { ...structuredClone(template.project), ...createProject('Pictured'), layers: template.project.layers, isTemplate: false }
  delete project.templateMeta
  write(project)
  return project
}
function write(project: Project) {
  const dir = join(env.host.dataDir, 'projects', project.id)
  mkdirSync(dir, { recursive: true })
  writeFileSync(join(dir, 'project.json'), JSON.stringify(project))
}

async function openProjects(): Promise<Page> {
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await page.setViewportSize({ width: 1440, height: 1000 })
  await page.addInitScript(() => localStorage.setItem('vellorand.splash.seen.v1', '1'))
  await page.goto('/projects')
  await page.locator('[data-project-card]').first().waitFor()
  return page
}

/** The card's preview as shown, once its still is in place, fonts are loaded and it is painted. */
async function previewShot(page: Page, id: string, still: 'live' | 'picture') {
  const preview = page.locator(`[data-project-card="${id}"] [data-template-preview]`)
  // below the templates: a card draws its still only near the screen
  await preview.scrollIntoViewIfNeeded()
  await preview.locator(still === 'live' ? '[data-preview-still=""]' : 'img[data-preview-still="picture"]').waitFor()
  await page.waitForFunction(async () => {
    await document.fonts.ready
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))
    return [...document.images].every((img) => !img.checkVisibility() || img.complete)
  })
  const box = (await preview.boundingBox())!
  const png = decodePng(await page.screenshot({ clip: box }))
  return png
}

async function waitFor(condition: () => boolean, what: string, ms = 90_000) {
  const deadline = Date.now() + ms
  while (!condition()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`)
    await new Promise((r) => setTimeout(r, 100))
  }
}

describe('card still pictures', { timeout: 240_000 }, () => {
  it('are drawn once, shown on the next visit as the composition draws them, and drawn again when the project changes', async () => {
    const project = seed()
    const first = await openProjects()
    const live = await previewShot(first, project.id, 'live')
    await waitFor(() => picturesOf(project.id).length === 1, 'the picture of the card')
    const [drawn] = picturesOf(project.id)
    await first.close()

    const second = await openProjects()
    const card = second.locator(`[data-project-card="${project.id}"]`)
    const shown = await previewShot(second, project.id, 'picture')
    // the picture stands in for the live still: no composition is drawn for the card
    expect(await card.locator('[data-preview-still=""]').count()).toBe(0)
    const diff = stillDiff(live, shown, Math.min(live.width, shown.width), Math.min(live.height, shown.height))
    expect(diff.changed, JSON.stringify(diff)).toBeLessThan(0.03)
    expect(diff.mean, JSON.stringify(diff)).toBeLessThan(4)
    // the hover player stays live
    await card.hover()
    await card.locator('[data-preview-player="shown"]').waitFor()
    await second.close()

    write({ ...project, name: 'Pictured again', updatedAt: project.updatedAt + 1000 })
    const third = await openProjects()
    await previewShot(third, project.id, 'live')
    await waitFor(() => picturesOf(project.id).length === 1 && picturesOf(project.id)[0] !== drawn, 'the picture drawn again in place of the old one')
    await third.close()
  })
})
