import { resolve } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { counterTextAt } from '../../web/composition/text/counter'
import type { TextLayer } from '../../web/model/types'
import { findBlock } from '../../web/templates/blocks'
import { launchChromium } from '../harness'
import { serveBuiltPages } from '../motion/fixtureBundle'
import type { StaticServer } from '../motion/staticServer'

let server: StaticServer
let browser: Browser
let page: Page

beforeAll(async () => {
  server = await serveBuiltPages(resolve(import.meta.dirname, 'fixtures'), { alias: { '@': resolve(import.meta.dirname, '../../web') } })
  browser = await launchChromium()
  page = await browser.newPage({ viewport: { width: 1600, height: 900 } })
})
afterAll(async () => {
  await browser?.close()
  await server?.close()
})

const pill = findBlock('counting-pill')!.layers.find((l) => l.id === 'counting-pill:n') as TextLayer
const card = (id: string) => page.locator(`[data-card="preview-${id}"]`)
const counterIn = (scope: string) => page.locator(`${scope} [data-vellorand-text-id="counting-pill:n"]`).textContent()
const players = () => page.locator('[data-preview-player]')

async function open() {
  await page.mouse.move(1590, 890)
  await page.goto(`${server.url}/index.html?blocks=title-card,counting-pill,kpi-trio`)
  await page.locator('[data-card]').first().waitFor()
  // record every player that was ever shown, however briefly
  await page.evaluate(() => {
    const w = window as unknown as { shownPlayers: number }
    w.shownPlayers = 0
    new MutationObserver((records) => {
      for (const r of records) if (r.target instanceof HTMLElement && r.target.dataset.previewPlayer === 'shown') w.shownPlayers++
    }).observe(document.body, { subtree: true, attributes: true, attributeFilter: ['data-preview-player'] })
  })
}
const hoverCard = async (id: string) => {
  const box = (await card(id).boundingBox())!
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
}

describe('TemplatePreview', () => {
  it('shows the middle frame as a still and no player until hovered', async () => {
    await open()
    // the block lasts 150 frames: its still is frame 75, where the counter (from frame 8) has run 67 frames
    expect(await counterIn('[data-card="preview-counting-pill"] [data-preview-still]')).toBe(counterTextAt(pill.counter!, 75 - 8))
    expect(await players().count()).toBe(0)
  })

  it('shows the player 160 ms after the pointer comes to rest, never when it passes over sooner', async () => {
    // page time is stepped by hand here, so a busy machine cannot stretch the pass-over
    const main = page
    page = await browser.newPage({ viewport: { width: 1600, height: 900 } })
    try {
      await page.clock.install()
      await open()
      await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000)
      await hoverCard('title-card')
      expect(await players().getAttribute('data-preview-player')).toBe('waiting')
      await page.clock.runFor(150)
      await page.mouse.move(1590, 890)
      expect(await players().count()).toBe(0)
      await page.clock.runFor(500)
      expect(await page.evaluate(() => (window as unknown as { shownPlayers: number }).shownPlayers)).toBe(0)

      await hoverCard('title-card')
      await page.clock.runFor(159)
      expect(await players().getAttribute('data-preview-player')).toBe('waiting')
      await page.clock.runFor(1)
      await expect.poll(() => players().getAttribute('data-preview-player')).toBe('shown')
    } finally {
      await page.close()
      page = main
    }
  })

  it('resting on a card fades its player in over the enlarged still, playing from the start; one player at a time', async () => {
    await open()
    await hoverCard('counting-pill')
    const player = page.locator('[data-card="preview-counting-pill"] [data-preview-player]')
    await expect.poll(() => player.getAttribute('data-preview-player')).toBe('shown')
    expect(await player.evaluate((el) => getComputedStyle(el).transition)).toContain('opacity 0.26s ease-out')
    expect(await page.locator('[data-card="preview-counting-pill"] [data-preview-still]').evaluate((el) => el.style.transform)).toBe('scale(1.04)')
    // it plays: the counter climbs to its end
    await expect.poll(() => counterIn('[data-card="preview-counting-pill"] [data-preview-player]'), { timeout: 5000 }).toBe('11,400 tickets')

    await hoverCard('kpi-trio')
    await expect.poll(() => players().count()).toBe(1)
    expect(await page.locator('[data-card="preview-kpi-trio"] [data-preview-player]').count()).toBe(1)
    expect(await page.locator('[data-card="preview-counting-pill"] [data-preview-still]').evaluate((el) => el.style.transform)).toBe('scale(1)')
  })
})
