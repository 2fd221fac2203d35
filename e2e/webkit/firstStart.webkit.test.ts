// The desktop app opens on the project library: with the splash over it on the first start, and
// without it once it has been seen.
import { readFile } from 'node:fs/promises'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { decodePng, type DecodedPng } from '../motion/png'
import { makeAppFolders, screenshotsOnFailure, startApp, type AppFolders, type RunningApp } from './appDriver'

/** The share of near-white pixels inside a rectangle of a screenshot. */
function whiteShare(png: DecodedPng, rect: { x: number; y: number; width: number; height: number }): number {
  let white = 0
  let total = 0
  for (let y = Math.ceil(rect.y); y < rect.y + rect.height; y++)
    for (let x = Math.ceil(rect.x); x < rect.x + rect.width; x++) {
      const i = (y * png.width + x) * 4
      total++
      if (png.data[i] > 230 && png.data[i + 1] > 230 && png.data[i + 2] > 230) white++
    }
  return white / total
}

async function snapshot(app: RunningApp, name: string): Promise<DecodedPng> {
  return decodePng(await readFile(await app.screenshot(name)))
}

/** Where the white "New project" pill is drawn, in page pixels. */
function newProjectPill(app: RunningApp) {
  return app.browser.execute(() => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === 'New project')
    const r = button?.querySelector('span:last-child')?.getBoundingClientRect()
    return r ? { x: r.x + 8, y: r.y + 4, width: r.width - 16, height: r.height - 8 } : null
  })
}

/** "showing", "closing" (fading out) or "none". */
const splashState = (app: RunningApp) =>
  app.browser.execute(() => {
    const splash = document.querySelector('.vellorand-splash')
    return splash ? (splash.getAttribute('data-closing') === 'true' ? 'closing' : 'showing') : 'none'
  })
/** Waits for the router to send the first page ("/") on to the project library. */
const onProjectsPage = (app: RunningApp) =>
  app.browser.waitUntil(() => app.browser.execute(() => location.pathname === '/projects'), {
    timeout: 20_000,
    timeoutMsg: 'the app did not open on /projects',
  })
const seenKey = (app: RunningApp) => app.browser.execute(() => localStorage.getItem('vellorand.splash.seen.v1'))

describe('first start of the desktop app', () => {
  let folders: AppFolders
  let app: RunningApp | undefined
  screenshotsOnFailure(() => app)

  beforeAll(async () => {
    folders = await makeAppFolders()
  })
  afterAll(async () => {
    await app?.stop()
    await folders?.remove()
  })

  it('shows the splash over the projects page once, and the page alone on the next start', { timeout: 240_000 }, async () => {
    app = await startApp(folders)
    const running = app
    await onProjectsPage(running)
    await running.browser.waitUntil(async () => (await newProjectPill(running)) !== null, { timeout: 20_000, timeoutMsg: 'the projects page did not show' })
    const pill = await newProjectPill(running)
    // The splash may already be gone on a slow start; while it shows, it covers the page, white pill
    // included. Shown before and after the screenshot means shown during it: it never comes back.
    const before = await splashState(running)
    const shot = await snapshot(running, 'first-start-splash')
    if (before === 'showing' && (await splashState(running)) === 'showing') expect(whiteShare(shot, pill!)).toBeLessThan(0.2)
    // Only a shown splash marks itself seen: the key proves it showed and closed on its own.
    await running.browser.waitUntil(async () => (await seenKey(running)) === '1', { timeout: 20_000, timeoutMsg: 'the splash never showed and closed' })
    await running.browser.waitUntil(async () => (await splashState(running)) === 'none', { timeout: 10_000, timeoutMsg: 'the splash did not close' })
    await running.stop()

    app = await startApp(folders)
    const again = app
    await onProjectsPage(again)
    await again.browser.waitUntil(() => again.browser.execute(() => document.body.textContent?.includes('Start from a template') ?? false), {
      timeout: 10_000,
      timeoutMsg: 'the projects page did not show',
    })
    expect(await splashState(again)).toBe('none')
    const page = await snapshot(again, 'second-start-projects')
    expect(whiteShare(page, (await newProjectPill(again))!)).toBeGreaterThan(0.8)
    expect(await splashState(again)).toBe('none')
  })
})
