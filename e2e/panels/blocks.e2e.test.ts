// The blocks library against the test host: user blocks saved into and deleted from the real data
// folder, and a block inserted at a playhead that sits between two frames.
import { existsSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, it } from 'vitest'
import { bundlePageScript, newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { newTextLayer } from '../../web/model/layerDefaults'
import { squareProject, storeProject } from '../editor/editorFixtures'

let env: E2eEnv
let script: string

beforeAll(async () => {
  ;[env, script] = await Promise.all([startE2e(), bundlePageScript(join(import.meta.dirname, 'blocksPage.tsx'))])
}, 120_000)
afterAll(async () => {
  await env?.close()
})

async function openLibrary(projectId: string, frame: number): Promise<Page> {
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await page.setViewportSize({ width: 1400, height: 1000 })
  await page.goto('/record-overlay')
  await page.addScriptTag({ content: script })
  await page.evaluate(([id, f]) => window.openBlocks(id, f), [projectId, frame] as const)
  await page.getByRole('dialog').getByText(/^insert at \d+f$/).waitFor()
  return page
}

/** A card's preview, which inserts the block (named by its tooltip). */
const card = (page: Page, name: string) => page.locator(`button[title=${JSON.stringify(`Insert "${name}" at the playhead`)}]`)
/** The block names of the cards in display order. */
const cardNames = (page: Page) =>
  page.locator('button[title$=" at the playhead"]').evaluateAll((els) => els.map((el) => /^Insert "(.*)" at the playhead$/.exec(el.getAttribute('title') ?? '')?.[1]))

it('saves a block that then comes first as "Your block", keeps the save row open on failure, and asks before deleting it', async () => {
  const blocksDir = join(env.host.dataDir, 'blocks')
  rmSync(blocksDir, { recursive: true, force: true })
  // a file where the blocks folder belongs: listing and saving both fail
  writeFileSync(blocksDir, 'not a folder')
  const p = storeProject(env.host.dataDir, squareProject('Blocks', [{ ...newTextLayer({ id: 't1', fps: 30 }), name: 'Headline' }]))
  const page = await openLibrary(p.id, 0)
  const builtInFirst = (await cardNames(page))[0]

  await page.getByRole('button', { name: 'Save current as block' }).click()
  await page.getByText('saves all 1 layers, timing normalized').waitFor()
  await page.getByLabel('Block name').fill('  My intro  ')
  await page.getByRole('button', { name: 'Save block' }).click()
  await page.getByRole('alert').waitFor()
  expect(await page.getByLabel('Block name').inputValue()).toBe('  My intro  ')

  rmSync(blocksDir)
  mkdirSync(blocksDir)
  await page.getByLabel('Block name').press('Enter')
  await page.getByLabel('Block name').waitFor({ state: 'detached' })
  await expect.poll(() => cardNames(page).then((n) => n.slice(0, 2))).toEqual(['My intro', builtInFirst])
  const first = card(page, 'My intro')
  expect(await first.getByLabel('Your block').count()).toBe(1)
  expect(readdirSync(blocksDir)).toHaveLength(1)

  await page.getByRole('button', { name: 'Delete block' }).click()
  const question = page.getByRole('alertdialog')
  await question.getByText('Delete "My intro"?').waitFor()
  await question.getByRole('button', { name: 'Cancel' }).click()
  expect(readdirSync(blocksDir)).toHaveLength(1)
  await page.getByRole('button', { name: 'Delete block' }).click()
  await page.getByRole('alertdialog').getByRole('button', { name: 'Delete', exact: true }).click()
  await first.waitFor({ state: 'detached' })
  expect(readdirSync(blocksDir)).toEqual([])
  expect(existsSync(blocksDir)).toBe(true)
})

it('inserts a block at the whole frame of a playhead between frames, then closes', async () => {
  const p = storeProject(env.host.dataDir, squareProject('Insert'))
  const page = await openLibrary(p.id, 90.4)
  await page.getByRole('dialog').getByText('insert at 90f').waitFor()
  expect(await page.getByRole('button', { name: 'Save current as block' }).isDisabled()).toBe(true)
  await card(page, (await cardNames(page))[0]!).click()
  await page.getByText('Library closed').waitFor()
  const layers = await page.evaluate(() => window.storeLayers())
  expect(layers.length).toBeGreaterThan(0)
  expect(Math.min(...layers.map((l) => l.startFrame))).toBe(90)
})
