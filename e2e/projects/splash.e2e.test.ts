// The first-run splash on its own page, with page time stepped by hand.
import { resolve } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest'
import { builtStylesheet, launchChromium } from '../harness'
import { serveBuiltPages } from '../motion/fixtureBundle'
import type { StaticServer } from '../motion/staticServer'

let server: StaticServer
let browser: Browser
let css: string
let page: Page

beforeAll(async () => {
  server = await serveBuiltPages(resolve(import.meta.dirname, 'fixtures'), { alias: { '@': resolve(import.meta.dirname, '../../web') } })
  css = await builtStylesheet()
  browser = await launchChromium()
})
afterAll(async () => {
  await browser?.close()
  await server?.close()
})

// by class: once it fades out the splash is hidden from the accessibility tree, yet still mounted
const splash = () => page.locator('.vellorand-splash')
const seenKey = () => page.evaluate(() => localStorage.getItem('vellorand.splash.seen.v1'))

/** Opens the page with page time paused at its start; local storage persists within a test's context. */
async function start() {
  await page.clock.install({ time: 0 })
  await page.clock.pauseAt(1000)
  await page.goto(`${server.url}/index.html`)
  await page.addStyleTag({ content: css })
}

describe('FirstRunSplash', () => {
  beforeEach(async () => {
    page = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage()
  })

  it('holds 1.8 s, fades until 2.22 s, writes the key, and the next start shows nothing', async () => {
    await start()
    await expect.poll(() => page.getByRole('status', { name: 'Vellorand' }).count()).toBe(1)
    expect(await splash().getAttribute('data-closing')).toBeNull()
    expect(await splash().evaluate((el) => [getComputedStyle(el).position, getComputedStyle(el).zIndex])).toEqual(['fixed', '100'])
    await page.clock.runFor(1799)
    expect(await splash().getAttribute('data-closing')).toBeNull()
    expect(await seenKey()).toBeNull()
    await page.clock.runFor(1)
    await expect.poll(() => splash().getAttribute('data-closing')).toBe('true')
    expect(await seenKey()).toBe('1')
    await page.clock.runFor(419)
    expect(await splash().count()).toBe(1)
    await page.clock.runFor(1)
    await expect.poll(() => splash().count()).toBe(0)

    await page.reload()
    await page.clock.runFor(3000)
    expect(await splash().count()).toBe(0)
  })

  it('a click at 0.5 s closes it at 0.92 s, and the hold timer does not come back', async () => {
    await start()
    await page.clock.runFor(500)
    // a plain pointer click: the locator's click waits for animation frames, which the paused clock holds
    await page.mouse.click(640, 700)
    expect(await splash().getAttribute('data-closing')).toBe('true')
    expect(await seenKey()).toBe('1')
    await page.clock.runFor(419)
    expect(await splash().count()).toBe(1)
    await page.clock.runFor(1)
    await expect.poll(() => splash().count()).toBe(0)
    await page.clock.runFor(3000)
    expect(await splash().count()).toBe(0)
  })

  it('shows again on its window event, whatever the key holds', async () => {
    await page.goto(`${server.url}/index.html`)
    await page.evaluate(() => localStorage.setItem('vellorand.splash.seen.v1', '1'))
    await start()
    expect(await splash().count()).toBe(0)
    await page.evaluate(() => window.dispatchEvent(new Event('vellorand:splash:show')))
    await expect.poll(() => splash().count()).toBe(1)
    await page.clock.runFor(1800 + 420)
    await expect.poll(() => splash().count()).toBe(0)
  })

  it('shown again while it fades, it holds anew and then goes away on its own', async () => {
    await start()
    await page.clock.runFor(1800 + 200)
    await expect.poll(() => splash().getAttribute('data-closing')).toBe('true')
    await page.evaluate(() => window.dispatchEvent(new Event('vellorand:splash:show')))
    await expect.poll(() => splash().getAttribute('data-closing')).toBeNull()
    await page.clock.runFor(1799)
    expect(await splash().getAttribute('data-closing')).toBeNull()
    await page.clock.runFor(1)
    await expect.poll(() => splash().getAttribute('data-closing')).toBe('true')
    await page.clock.runFor(420)
    await expect.poll(() => splash().count()).toBe(0)
  })
})
