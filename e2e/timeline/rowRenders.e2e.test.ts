// Editing one layer re-renders its own timeline row and layers-panel row and no other; a timing
// change re-renders no layers-panel row, since the panel draws no timing, and in the preview only
// the moved layer, and that only while it is on screen.
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startE2e, type E2eEnv } from '../harness'
import { installRowRenderCounter } from './rowRenderCounter'
import { drag, openEditor, text, timelineProject, untilSaved } from './timelineFixtures'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const IDS = ['t0', 't1', 't2', 't3', 't4', 't5', 't6', 't7']

async function open(id: string) {
  const p = { ...timelineProject(id, IDS.map((l, i) => text(l, i * 40, 120))), selectedLayerId: 't3' }
  const { page } = await openEditor(env.browser, env.host.dataDir, env.host.url, p, installRowRenderCounter)
  await page.locator('[data-layer-row="t7"]').waitFor()
  return page
}

const resetCounts = (page: Page) =>
  page.evaluate(() => {
    window.__rowRenders = {}
    window.__treeRowRenders = {}
    window.__previewLayerRenders = {}
  })
/** Timeline rows that rendered since the last reset. */
const renderedRows = (page: Page) => page.evaluate(() => Object.keys(window.__rowRenders).sort())
/** Layers-panel rows that rendered since the last reset. */
const renderedTreeRows = (page: Page) => page.evaluate(() => Object.keys(window.__treeRowRenders).sort())
/** Layers drawn in the preview that rendered since the last reset. */
const renderedPreviewLayers = (page: Page) => page.evaluate(() => Object.keys(window.__previewLayerRenders).sort())

describe('timeline row renders', () => {
  it('a bar drag re-renders only its own timeline row and no panel row; moving the playhead re-renders none', async () => {
    const page = await open('renders-drag')
    await resetCounts(page)
    const bar = (await page.getByRole('button', { name: 't3 clip' }).boundingBox())!
    const y = bar.y + bar.height / 2
    await drag(page, { x: bar.x + 20, y }, { x: bar.x + 20 + 60, y }, { alt: true })
    await untilSaved(env.host.dataDir, 'renders-drag', (p) => p.layers[3].startFrame === 120 + 90)
    expect(await renderedRows(page)).toEqual(['t3'])
    expect(await renderedTreeRows(page)).toEqual([])

    await resetCounts(page)
    await page.keyboard.press('Home')
    for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowRight')
    await expect.poll(() => page.getByTestId('timecode').textContent()).toMatch(/^0:00\.08 \//)
    expect(await renderedRows(page)).toEqual([])
    expect(await renderedTreeRows(page)).toEqual([])
  })

  it('renaming a text layer in the layers panel re-renders only its row', async () => {
    const page = await open('renders-name')
    const name = page.getByRole('treeitem', { name: 't5' }).getByTitle('Double-click to rename')
    await name.click()
    await expect.poll(() => page.locator('[data-layer-row="t5"] .bg-\\[var\\(--k-secondary-soft\\)\\]').count()).toBe(1)
    await resetCounts(page)
    await name.dblclick()
    const input = page.getByRole('textbox', { name: 'Layer name' })
    await input.fill('Opening title')
    await input.press('Enter')
    await untilSaved(env.host.dataDir, 'renders-name', (p) => p.layers[5].name === 'Opening title')
    await page.getByRole('button', { name: 'Opening title clip' }).waitFor()
    expect(await renderedRows(page)).toEqual(['t5'])
    expect(await renderedTreeRows(page)).toEqual(['t5'])
  })

  it('panel edits re-render the rows they change: lock one, select another, filter', async () => {
    const page = await open('renders-panel')
    await resetCounts(page)
    await page.getByRole('treeitem', { name: 't6' }).getByRole('button', { name: 'Lock layer' }).click()
    await untilSaved(env.host.dataDir, 'renders-panel', (p) => p.layers[6].locked === true)
    expect(await renderedTreeRows(page)).toEqual(['t6'])

    // selection moves from t3 to t1: both rows draw it
    await resetCounts(page)
    await page.getByRole('treeitem', { name: 't1' }).getByTitle('Double-click to rename').click()
    await expect.poll(() => page.getByRole('treeitem', { name: 't1' }).getAttribute('aria-selected')).toBe('true')
    expect(await renderedTreeRows(page)).toEqual(['t1', 't3'])

    // a filter dims every row but the match; the row that matched before and after stays
    await page.getByRole('button', { name: 'Search layers (Ctrl+F)' }).click()
    await page.getByRole('textbox', { name: 'Filter layers' }).fill('t')
    await resetCounts(page)
    await page.getByRole('textbox', { name: 'Filter layers' }).fill('t2')
    await expect.poll(() => page.getByRole('treeitem', { name: 't4' }).evaluate((el) => getComputedStyle(el).opacity)).toBe('0.3')
    expect(await renderedTreeRows(page)).toEqual(IDS.filter((id) => id !== 't2'))
  })

  it('a bar drag re-draws only the moved layer in the preview, and none while that layer is off screen', async () => {
    // t3 [120,240) is selected, so the playhead stands at 180 where t2 and t4 show as well
    const page = await open('renders-preview')
    await expect.poll(() => page.getByTestId('timecode').textContent()).toMatch(/^0:03\.00 \//)
    const bar = async () => (await page.getByRole('button', { name: 't3 clip' }).boundingBox())!
    let b = await bar()
    await resetCounts(page)
    await drag(page, { x: b.x + 20, y: b.y + b.height / 2 }, { x: b.x + 20 + 20, y: b.y + b.height / 2 }, { alt: true })
    await untilSaved(env.host.dataDir, 'renders-preview', (p) => p.layers[3].startFrame === 120 + 30)
    expect(await renderedPreviewLayers(page)).toEqual(['t3'])
    expect(await renderedRows(page)).toEqual(['t3'])

    // past the end of every layer nothing is drawn, and moving one draws nothing either
    await page.keyboard.press('End')
    await expect.poll(() => page.getByTestId('timecode').textContent()).toMatch(/^0:09\.98 \//)
    b = await bar()
    await resetCounts(page)
    await drag(page, { x: b.x + 20, y: b.y + b.height / 2 }, { x: b.x + 20 - 20, y: b.y + b.height / 2 }, { alt: true })
    await untilSaved(env.host.dataDir, 'renders-preview', (p) => p.layers[3].startFrame === 120)
    expect(await renderedPreviewLayers(page)).toEqual([])
    expect(await renderedRows(page)).toEqual(['t3'])
  })
})
