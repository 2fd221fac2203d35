// The projects page against the test host, with project folders written to its data folder.
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Locator, Page } from 'playwright-core'
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest'
import { createProject } from '../../web/model/project'
import type { Project } from '../../web/model/project'
import { newTrackedPage, startE2e, type E2eEnv, type TrackedPage } from '../harness'

let env: E2eEnv
let tracked: TrackedPage
let page: Page

beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const projectsDir = () => join(env.host.dataDir, 'projects')

/** Writes a project document into the folder `folder` (its id unless given). */
function seed(name: string, extra: Partial<Project> = {}, folder?: string): Project {
  const project: Project = { ...createProject(name), ...extra }
  const dir = join(projectsDir(), folder ?? project.id)
  mkdirSync(dir, { recursive: true })
  writeFileSync(join(dir, 'project.json'), JSON.stringify(project))
  return project
}

/** Every stored project by folder name. */
function stored(): Record<string, Project> {
  if (!existsSync(projectsDir())) return {}
  const entries = readdirSync(projectsDir()).map((folder) => [folder, JSON.parse(readFileSync(join(projectsDir(), folder, 'project.json'), 'utf8'))])
  return Object.fromEntries(entries)
}
const storedByName = (name: string) => Object.values(stored()).filter((p) => p.name === name)

/** Opens /projects with the splash already seen, and waits for the list to be read. */
async function openPage() {
  tracked = await newTrackedPage(env.browser, env.host.url)
  page = tracked.page
  await page.setViewportSize({ width: 1440, height: 1000 })
  await page.addInitScript(() => localStorage.setItem('vellorand.splash.seen.v1', '1'))
  await page.goto('/projects')
  await page.getByRole('heading', { name: 'Start from a template' }).waitFor()
  await page.locator('[aria-busy="true"]').waitFor({ state: 'detached' })
}

const projectCard = (name: string) => page.locator('[data-project-card]', { hasText: name })
const templateCard = (name: string) => page.locator('[data-template-card]').filter({ has: page.getByText(name, { exact: true }) })

/** Answers the next page dialog: a text for a prompt, true/false for a confirm, null to cancel. */
function answerNext(answer: string | boolean | null): Promise<string> {
  return new Promise((resolve) =>
    page.once('dialog', async (dialog) => {
      const message = dialog.message()
      if (answer === null || answer === false) await dialog.dismiss()
      else await dialog.accept(typeof answer === 'string' ? answer : undefined)
      resolve(message)
    }),
  )
}

async function menuAction(card: ReturnType<typeof projectCard>, item: string) {
  await card.click({ button: 'right' })
  await page.getByRole('menuitem', { name: item }).click()
}

/** Waits for the editor to open and answers the stored project it shows. */
async function editorProject(): Promise<Project> {
  await page.waitForURL(/\/editor\//)
  const id = decodeURIComponent(new URL(page.url()).pathname.split('/').pop()!)
  const project = stored()[id]
  // the editor's header names the opened project
  await page.getByRole('link', { name: 'Projects' }).waitFor()
  await page.getByText(project.name, { exact: true }).waitFor()
  return project
}

beforeEach(async () => {
  rmSync(projectsDir(), { recursive: true, force: true })
})

describe('projects page', { timeout: 120_000 }, () => {
  it('starts empty, says when a search matches nothing, and creates a default project', async () => {
    await openPage()
    await page.getByRole('heading', { name: 'Your first project awaits' }).waitFor()
    await page.getByRole('searchbox', { name: 'Search projects' }).fill('x')
    await page.getByText('No projects match “x”.').waitFor()
    await page.getByRole('searchbox', { name: 'Search projects' }).fill('')
    await page.getByRole('button', { name: 'Create project' }).click()
    const project = await editorProject()
    expect(project).toMatchObject({ name: 'Project 1', resolution: { width: 1080, height: 1920 } })
    expect(tracked.errors).toEqual([])
    await tracked.context.close()
  })

  it('searches projects only, and numbers a new project past everything listed', async () => {
    seed('Product demo copy')
    seed('Launch')
    seed('Launch template', { isTemplate: true, templateMeta: { tagline: '', accent: '#38bdf8' } })
    await openPage()
    await page.getByRole('heading', { name: 'Recent projects' }).waitFor()
    await page.getByRole('searchbox', { name: 'Search projects' }).fill('  demo ')
    await page.getByRole('heading', { name: '1 of 2' }).waitFor()
    expect(await page.locator('[data-project-card]').count()).toBe(1)
    // templates are never searched
    await expect.poll(() => templateCard('Launch template').isVisible()).toBe(true)
    expect(await templateCard('Launch template').textContent()).toContain('My template')

    await page.getByRole('button', { name: 'New project' }).click()
    await page.getByRole('menuitem', { name: /X Landscape/ }).click()
    expect(await editorProject()).toMatchObject({ name: 'Project 4', resolution: { width: 1920, height: 1080 } })
    await tracked.context.close()
  })

  it('renames the listed folder only when the answer is a new name, and moves it first', async () => {
    const other = seed('Other')
    // the folder is what names a project, whatever id its document holds
    seed('Launch', { id: 'stale-id', updatedAt: 1 }, 'launch-folder')
    await openPage()
    const before = stored()['launch-folder']
    for (const answer of [null, 'Launch', '   ']) {
      const asked = answerNext(answer)
      await menuAction(projectCard('Launch'), 'Rename…')
      expect(await asked).toBe('Rename project')
    }
    expect(stored()['launch-folder']).toEqual(before)

    const asked = answerNext('  New  ')
    await menuAction(projectCard('Launch'), 'Rename…')
    await asked
    await expect.poll(() => page.locator('[data-project-card]').first().textContent()).toContain('New')
    expect(stored()['launch-folder'].name).toBe('New')
    expect(Object.keys(stored()).sort()).toEqual(['launch-folder', other.id].sort())
    expect(existsSync(join(projectsDir(), 'stale-id'))).toBe(false)
    await tracked.context.close()
  })

  it('deletes only after a yes, refuses locked projects, and locks and unlocks', async () => {
    seed('Keep')
    seed('Gone', { id: 'stale-id' }, 'gone-folder')
    const locked = seed('Vault', { locked: true })
    await openPage()

    let asked = answerNext(false)
    await projectCard('Gone').hover()
    await projectCard('Gone').getByRole('button', { name: 'Delete project' }).click()
    expect(await asked).toBe('Delete "Gone"?')
    expect(existsSync(join(projectsDir(), 'gone-folder'))).toBe(true)

    asked = answerNext(true)
    await projectCard('Gone').getByRole('button', { name: 'Delete project' }).click()
    await asked
    await projectCard('Gone').waitFor({ state: 'detached' })
    expect(existsSync(join(projectsDir(), 'gone-folder'))).toBe(false)

    await projectCard('Vault').hover()
    expect(await projectCard('Vault').getByText('Locked').isVisible()).toBe(true)
    expect(await projectCard('Vault').getByRole('button', { name: 'Delete project' }).count()).toBe(0)
    await projectCard('Vault').click({ button: 'right' })
    expect(await page.getByRole('menuitem', { name: 'Delete' }).getAttribute('aria-disabled')).toBe('true')
    await page.getByRole('menuitem', { name: 'Unlock' }).click()
    await expect.poll(() => stored()[locked.id].locked).toBe(false)
    await expect.poll(() => projectCard('Vault').getByText('Locked').count()).toBe(0)
    await menuAction(projectCard('Vault'), 'Lock')
    await expect.poll(() => stored()[locked.id].locked).toBe(true)

    // one menu serves the grid: each card opens it with its own items, the gap between cards not at all
    await projectCard('Keep').click({ button: 'right' })
    expect(await page.getByRole('menuitem', { name: 'Delete' }).getAttribute('aria-disabled')).toBeNull()
    await page.getByRole('menuitem', { name: 'Lock' }).waitFor()
    await page.keyboard.press('Escape')
    await page.getByRole('menu').waitFor({ state: 'detached' })
    const [first, second] = await Promise.all([projectCard('Vault').boundingBox(), projectCard('Keep').boundingBox()])
    const [left, right] = first!.x < second!.x ? [first!, second!] : [second!, first!]
    expect(right.y).toBe(left.y)
    await page.mouse.click((left.x + left.width + right.x) / 2, left.y + left.height / 2, { button: 'right' })
    await page.evaluate(() => new Promise(requestAnimationFrame))
    expect(await page.getByRole('menu').count()).toBe(0)
    await projectCard('Vault').click({ button: 'right' })
    await page.getByRole('menuitem', { name: 'Unlock' }).waitFor()
    await tracked.context.close()
  })

  it('reads the list afresh each time the page is entered', async () => {
    const launch = seed('Launch')
    await openPage()
    await projectCard('Launch').click()
    await editorProject()
    await page.getByRole('button', { name: 'Launch' }).dblclick()
    await page.getByRole('textbox', { name: 'Project name' }).fill('Relaunched')
    await page.getByRole('textbox', { name: 'Project name' }).press('Enter')
    await expect.poll(() => stored()[launch.id].name).toBe('Relaunched')
    seed('Made meanwhile')
    await page.getByRole('link', { name: 'Projects' }).click()
    await projectCard('Relaunched').waitFor()
    await projectCard('Made meanwhile').waitFor()
    expect(await page.locator('[data-project-card][aria-label="Launch"]').count()).toBe(0)
    await tracked.context.close()
  })

  it('saves a project as a template, leaves it unchanged, and starts a project from the template', async () => {
    const launch = seed('Launch', { updatedAt: 5 })
    await openPage()
    await menuAction(projectCard('Launch'), 'Save as template')
    await templateCard('Launch template').waitFor()
    expect(await templateCard('Launch template').textContent()).toMatch(/Mine.*9:16/)
    // the badges sit on a backdrop that holds over a bright photo: nearly opaque and dark
    for (const badge of [templateCard('Launch template').getByText('Mine'), templateCard('Opening title').getByText('Global')]) {
      const [r, g, b, a] = await badge.evaluate((el) => getComputedStyle(el.closest('span, div')!).backgroundColor.match(/[\d.]+/g)!.map(Number))
      expect(a ?? 1).toBeGreaterThanOrEqual(0.8)
      expect(Math.max(r, g, b)).toBeLessThan(80)
    }
    expect(storedByName('Launch template')[0]).toMatchObject({ isTemplate: true, templateMeta: { tagline: 'My template', accent: '#38bdf8' } })
    expect(stored()[launch.id]).toEqual(launch)

    await templateCard('Launch template').click()
    const made = await editorProject()
    expect(made.name).toBe('Launch template copy')
    expect(made.isTemplate).toBe(false)
    expect('templateMeta' in made).toBe(false)
    await tracked.context.close()
  })

  it.each([
    ['Opening title', 'Opening title'],
    ['Cinematic Trailer', 'Cinematic Trailer'],
  ])('the built-in template "%s" makes the project "%s" with a new id', async (card, name) => {
    await openPage()
    await templateCard(card).click()
    const made = await editorProject()
    expect(made.name).toBe(name)
    expect(Object.keys(stored())).toEqual([made.id])
    expect(tracked.errors).toEqual([])
    await tracked.context.close()
  })

  it('makes one project when two templates are clicked at once', async () => {
    await openPage()
    await page.evaluate(() => {
      const cards = document.querySelectorAll<HTMLElement>('[data-template-card][data-tier="global"]')
      cards[0].click()
      cards[1].click()
    })
    await editorProject()
    expect(Object.keys(stored())).toHaveLength(1)
    await tracked.context.close()
  })

  it('draws the stills of the cards on screen, and of the others as they scroll into view', async () => {
    for (let i = 1; i <= 24; i++) seed(`Project ${i}`)
    await openPage()
    const still = (card: Locator) => card.locator('[data-preview-still]')
    const last = page.locator('[data-project-card]').last()
    await still(page.locator('[data-template-card]').first()).waitFor()
    // far below the window: it waits with its background in place of the still
    expect(await last.locator('[data-template-preview]').count()).toBe(1)
    expect(await still(last).count()).toBe(0)
    await last.scrollIntoViewIfNeeded()
    await still(last).waitFor()
    expect(await page.locator('[data-preview-player]').count()).toBe(0)
    expect(tracked.errors).toEqual([])
    await tracked.context.close()
  })

  it('draws library photos in cards from their card-size copies, never the full-size photos', async () => {
    await openPage()
    const hero = templateCard('Landing Hero').locator('[data-preview-still] img[src*="/backgrounds/"]')
    await hero.waitFor()
    await page.waitForFunction(() =>
      [...document.querySelectorAll<HTMLImageElement>('[data-preview-still] img[src*="/backgrounds/"]')].every((img) => img.complete),
    )
    const drawn = await page
      .locator('[data-preview-still] img[src*="/backgrounds/"]')
      .evaluateAll((imgs) => imgs.map((img) => [new URL((img as HTMLImageElement).src).pathname, (img as HTMLImageElement).naturalWidth]))
    expect(drawn.map(([path]) => path)).toContain('/backgrounds/abstract/_cards/graphite-opal.jpg')
    for (const [path, width] of drawn) {
      expect(path).toMatch(/^\/backgrounds\/[^/]+\/_cards\/[^/]+\.jpg$/)
      expect(width, `${path} loaded`).toBeGreaterThan(0)
      expect(width).toBeLessThanOrEqual(1024)
    }
    // every photo the page fetched since it opened
    const fetched = await page.evaluate(() =>
      performance
        .getEntriesByType('resource')
        .map((entry) => new URL(entry.name).pathname)
        .filter((path) => path.startsWith('/backgrounds/')),
    )
    expect(fetched.length).toBeGreaterThan(0)
    expect(fetched.filter((path) => !path.includes('/_cards/'))).toEqual([])
    await tracked.context.close()
  })

  it('fills a long list a screenful at a time: every card arrives with its actions, a search starts over, a rename far down keeps the rest', async () => {
    // newest first: Item 60 leads, Item 01 is last
    for (let i = 1; i <= 60; i++) seed(`Item ${String(i).padStart(2, '0')}`, { updatedAt: i })
    await openPage()
    const cards = page.locator('[data-project-card]')
    await cards.nth(59).waitFor()

    await page.getByRole('searchbox', { name: 'Search projects' }).fill('item 0')
    await page.getByRole('heading', { name: '9 of 60' }).waitFor()
    await page.getByRole('searchbox', { name: 'Search projects' }).fill('')
    await page.getByRole('heading', { name: 'Recent projects' }).waitFor()
    await cards.nth(59).waitFor()

    const last = projectCard('Item 01')
    await last.scrollIntoViewIfNeeded()
    await last.locator('[data-preview-still]').waitFor()
    const asked = answerNext('Renamed')
    await menuAction(last, 'Rename…')
    await asked
    // the refresh re-reads all sixty: wait for the renamed card to lead
    await page.locator('[data-project-card]:first-child', { hasText: 'Renamed' }).waitFor()
    expect(await cards.count()).toBe(60)
    expect(await cards.nth(1).textContent()).toContain('Item 60')
    expect(await cards.last().textContent()).toContain('Item 02')

    // the last card is reached from the keyboard and opens
    await cards.last().focus()
    await page.keyboard.press('Enter')
    expect((await editorProject()).name).toBe('Item 02')
    expect(tracked.errors).toEqual([])
    await tracked.context.close()
  })

  it('tells the user when a template cannot be used, and the section works again', async () => {
    seed('Gone template', { isTemplate: true }, 'gone-template')
    await openPage()
    rmSync(join(projectsDir(), 'gone-template'), { recursive: true })
    await templateCard('Gone template').click()
    await page.getByText('Could not create a project from this template').waitFor()
    await expect.poll(() => templateCard('Gone template').getAttribute('aria-disabled')).toBe(null)
    expect(tracked.errors.some((e) => e.includes('Failed to use template'))).toBe(true)
    await tracked.context.close()
  })
})
