// The recording's helper pages on their routes against the test host, driven as a user does; what
// they answer is read back as the events another window receives.
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Page } from 'playwright-core'
import { newTrackedPage, platformBundle, startE2e, type E2eEnv } from '../harness'
import { squareProject, storeProject } from '../editor/editorFixtures'


let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
}, 60_000)
afterAll(async () => {
  await env?.close()
})

/** A page of the app that records every event of `names` it receives. */
async function listener(names: string[]): Promise<Page> {
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await page.goto('/record-overlay?window=main')
  await page.addScriptTag({ content: await platformBundle() })
  await page.evaluate(async (names) => {
    window.received = []
    for (const name of names) await window.vellorandPlatform.listen(name, (e) => window.received.push(e))
  }, names)
  return page
}
const received = (page: Page) => page.evaluate(() => window.received)

async function openPage(path: string, viewport: { width: number; height: number }) {
  const tracked = await newTrackedPage(env.browser, env.host.url)
  await tracked.page.setViewportSize(viewport)
  await tracked.page.goto(path)
  return tracked
}

async function drag(page: Page, from: [number, number], to: [number, number]) {
  await page.mouse.move(...from)
  await page.mouse.down()
  await page.mouse.move(...to, { steps: 4 })
  await page.mouse.up()
}

describe('region selector', () => {
  const path = '/region-selector?window=region-selector-1&i=1&name=HDMI-1&px=1920&py=0&pw=1280&ph=720&sf=1&dev='

  it('draws a square with the 1:1 chip and confirms it with Enter', async () => {
    const main = await listener(['screen-record:region', 'screen-record:region-cancel'])
    const { page, errors } = await openPage(path, { width: 1280, height: 720 })
    await page.getByText('Drag to select').waitFor()
    expect(await page.getByRole('radio', { checked: true }).textContent()).toBe('Free')

    // A click leaves nothing to confirm.
    await drag(page, [200, 200], [203, 202])
    await page.keyboard.press('Enter')
    await expect.poll(() => page.getByTestId('region-selection').count()).toBe(0)

    await page.getByRole('radio', { name: '1:1' }).click()
    await drag(page, [100, 50], [400, 150])
    await page.getByText('300 × 300 · 1:1').waitFor()
    await page.keyboard.press('Enter')
    await expect.poll(() => received(main)).toEqual([
      {
        event: 'screen-record:region',
        payload: { monitorIndex: 1, monitorName: 'HDMI-1', monitorOriginX: 1920, monitorOriginY: 0, x: 100, y: 50, width: 300, height: 300, scaleFactor: 1 },
      },
    ])
    expect(errors).toEqual([])
    await main.context().close()
    await page.context().close()
  })

  it('turns a 400 × 400 selection into 16:9 around its centre, and Escape cancels', async () => {
    const main = await listener(['screen-record:region-cancel'])
    const { page } = await openPage(path, { width: 1280, height: 720 })
    await page.getByText('Drag to select').waitFor()
    await drag(page, [100, 100], [500, 500])
    await page.getByText('400 × 400', { exact: true }).waitFor()
    await page.getByRole('radio', { name: '16:9' }).click()
    await page.getByText('400 × 225 · 16:9').waitFor()
    expect(await page.getByTestId('region-selection').boundingBox()).toEqual({ x: 100, y: 187.5, width: 400, height: 225 })
    await page.keyboard.press('Escape')
    await expect.poll(() => received(main)).toEqual([{ event: 'screen-record:region-cancel', payload: {} }])
    await main.context().close()
    await page.context().close()
  })
})

describe('controls and overlay', () => {
  it('shows 00:00 until the first tick, then the elapsed time; Stop and Cancel answer as events', async () => {
    const main = await listener(['screen-record:controls-stop', 'screen-record:controls-cancel'])
    const { page, errors } = await openPage('/record-controls?window=record-controls', { width: 280, height: 44 })
    await page.getByText('00:00').waitFor()
    await main.evaluate(() => window.vellorandPlatform.emit('screen-record:tick', { elapsedMs: 65_400 }))
    await page.getByText('01:05').waitFor()
    await page.getByRole('button', { name: 'Cancel' }).click()
    await page.getByRole('button', { name: 'Stop' }).click()
    await expect.poll(() => received(main)).toEqual([
      { event: 'screen-record:controls-cancel', payload: {} },
      { event: 'screen-record:controls-stop', payload: {} },
    ])
    expect(errors).toEqual([])
    await main.context().close()
    await page.context().close()
  })

  it('frames a region on the monitor’s left edge, with no dim to its left', async () => {
    const { page, errors } = await openPage('/record-overlay?x=0&y=100&w=400&h=300&mw=1280&mh=720', { width: 1280, height: 720 })
    await page.getByText('REC · 400 × 300').waitFor()
    const widths = await page.locator('[data-dim]').evaluateAll((dims) => dims.map((d) => d.getBoundingClientRect().width))
    expect(widths).toEqual([1280, 1280, 0, 880])
    expect(errors).toEqual([])
    await page.context().close()
  })
})

describe('recording dialog in a browser', () => {
  it('offers only the desktop-app notice and a disabled start', async () => {
    const project = storeProject(env.host.dataDir, squareProject('Browser'))
    const { page } = await openPage(`/editor/${project.id}`, { width: 1400, height: 900 })
    await page.getByRole('button', { name: /Add/ }).first().waitFor()
    await page.evaluate(() => window.dispatchEvent(new Event('vellorand:open-record')))
    const dialog = page.getByRole('dialog', { name: 'Record your screen' })
    await dialog.getByText('Screen recording is only available in the Vellorand desktop app.').waitFor()
    expect(await dialog.getByRole('button', { name: 'Start recording' }).isDisabled()).toBe(true)
    await page.keyboard.press('Escape')
    await expect.poll(() => dialog.count()).toBe(0)
    await page.context().close()
  })
})
