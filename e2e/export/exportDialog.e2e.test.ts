// The export dialog in a page of the test host, driven by its labels and texts: the choices and the
// estimate, then a real export through the worker, a failed one with its log, and "Show in Files".
import { chmodSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Project } from '../../web/model/project'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { bundleDialogPage, openExportDialog } from './dialogBundle'
import { pixelAt, probe, project } from './workerRun'

let env: E2eEnv
let script: string
// The host opens folders with the first xdg-open on its PATH: this one writes down what it was given.
const fakeBin = mkdtempSync(join(tmpdir(), 'vellorand-opener-'))
const opened = join(fakeBin, 'opened.txt')

beforeAll(async () => {
  writeFileSync(join(fakeBin, 'xdg-open'), `#!/bin/sh\nprintf '%s' "$1" > '${opened}'\n`)
  chmodSync(join(fakeBin, 'xdg-open'), 0o755)
  process.env.PATH = `${fakeBin}:${process.env.PATH}`
  ;[env, script] = await Promise.all([startE2e(), bundleDialogPage()])
}, 120_000)
afterAll(async () => {
  await env?.close()
})

async function openDialog(p: Project, now = Date.UTC(2026, 2, 5, 14, 7, 9)): Promise<Page> {
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await page.clock.setFixedTime(now)
  await openExportDialog(page, script, p)
  return page
}

const choice = (page: Page, group: string, label: string) => page.getByRole('group', { name: group }).getByRole('button', { name: label })
const fileName = (page: Page) => page.getByTestId('export-file-name')

describe('export dialog', { timeout: 180_000 }, () => {
  it('shows the project, the estimate of each choice and a fresh file name per format', async () => {
    const page = await openDialog(project({ name: 'My Promo!', fps: 60, durationInFrames: 600, resolution: { width: 1080, height: 1920 } }))
    const dialog = page.getByRole('dialog')
    await expect.poll(() => dialog.textContent()).toContain('· 10.0s · 60 fps')
    expect(await choice(page, 'Frame rate · project 60', '60').getAttribute('aria-pressed')).toBe('true')
    expect(await page.getByTestId('export-estimate').textContent()).toBe('~98 KB')
    await choice(page, 'Frame rate · project 60', '30').click()
    expect(await page.getByTestId('export-estimate').textContent()).toBe('~49 KB')
    await choice(page, 'Resolution · 1080×1920', '4K').click()
    await page.getByRole('group', { name: 'Resolution · 2160×3840' }).waitFor()

    await expect.poll(() => fileName(page).textContent()).toBe('my-promo--2026-03-05T14-07-09.mp4')
    const path = await fileName(page).getAttribute('title')
    expect(path).toBe(join(env.host.dataDir, 'exports/my-promo--2026-03-05T14-07-09.mp4'))

    await page.clock.setFixedTime(Date.UTC(2026, 2, 5, 14, 8, 0))
    await choice(page, 'Format', 'GIF').click()
    await expect.poll(() => fileName(page).textContent()).toBe('my-promo--2026-03-05T14-08-00.gif')

    await page.keyboard.press('Escape')
    await expect.poll(() => page.evaluate(() => window.exportDialog.closes)).toBe(1)
    await page.close()
  })

  it('exports a 25 fps project at 25 fps with its progress, then reveals the file', async () => {
    const page = await openDialog(project({ name: 'Red', fps: 25, durationInFrames: 25, resolution: { width: 180, height: 320 } }))
    const rates = page.getByRole('group', { name: 'Frame rate · project 25' }).getByRole('button')
    expect(await rates.evaluateAll((buttons) => buttons.map((b) => b.getAttribute('aria-pressed')))).toEqual(['false', 'false', 'false'])
    await choice(page, 'Resolution · 1080×1920', 'Source').click()
    await choice(page, 'Quality', 'Low').click()
    await page.evaluate(() => {
      const w = window as unknown as { labels: string[] }
      w.labels = []
      new MutationObserver(() => {
        const label = document.querySelector('[data-testid="export-progress-label"]')?.textContent
        if (label && label !== w.labels.at(-1)) w.labels.push(label)
      }).observe(document.body, { subtree: true, childList: true, characterData: true })
    })

    await page.getByRole('button', { name: 'Export' }).click()
    await page.getByRole('button', { name: 'Exporting…' }).waitFor()
    expect(await page.getByRole('button', { name: 'Exporting…' }).isDisabled()).toBe(true)
    expect(await choice(page, 'Format', 'GIF').isDisabled()).toBe(true)
    expect(await page.getByRole('button', { name: 'Cancel' }).isDisabled()).toBe(true)
    await page.keyboard.press('Escape')

    await page.getByTestId('export-progress-label').filter({ hasText: /^(Done|Failed)$/ }).waitFor({ timeout: 150_000 })
    const labels = await page.evaluate(() => (window as unknown as { labels: string[] }).labels)
    expect(labels.at(-1), labels.join(' | ')).toBe('Done')
    expect(labels[0]).toBe('Starting renderer…')
    expect(labels.some((l) => /^Rendering · \d+\/25 frames · \d+%$/.test(l))).toBe(true)
    expect(await page.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('100')
    expect(await page.evaluate(() => window.exportDialog.closes)).toBe(0)
    expect(await page.getByRole('button', { name: 'Export' }).count()).toBe(0)

    const output = (await fileName(page).getAttribute('title'))!
    expect(output.startsWith(join(env.host.dataDir, 'exports/red-'))).toBe(true)
    const info = probe(output)
    expect(info.streams).toEqual([expect.objectContaining({ codec_name: 'h264', width: 180, height: 320, r_frame_rate: '25/1', nb_read_frames: '25' })])
    const [r, g, b] = pixelAt(output, 0.5, 90, 160)
    expect(r).toBeGreaterThan(230)
    expect(g + b).toBeLessThan(30)

    await page.getByRole('button', { name: 'Show in Files' }).click()
    await expect.poll(() => readFileSync(opened, 'utf8'), { timeout: 10_000 }).toBe(join(env.host.dataDir, 'exports'))
    await page.getByRole('button', { name: 'Close' }).last().click()
    await expect.poll(() => page.evaluate(() => window.exportDialog.closes)).toBe(1)
    await page.close()
  })

  it('shows the log and message of a failed render and retries to the same file', async () => {
    // A project without frames passes the page but not the renderer.
    const page = await openDialog(project({ name: 'Empty', durationInFrames: 0, resolution: { width: 180, height: 320 } }))
    const path = await expect.poll(() => fileName(page).getAttribute('title')).toMatch(/empty-.*\.mp4$/).then(() => fileName(page).getAttribute('title'))
    await page.getByRole('button', { name: 'Export' }).click()
    await page.getByRole('button', { name: 'Retry' }).waitFor({ timeout: 60_000 })
    expect(await page.getByTestId('export-progress-label').textContent()).toBe('Failed')
    expect(await page.getByRole('alert').textContent()).toContain('holds no project to render')
    expect(await page.getByTestId('export-log').textContent()).toContain('$ node worker (sidecar)')

    await page.getByRole('button', { name: 'Retry' }).click()
    await page.getByRole('button', { name: 'Retry' }).waitFor({ timeout: 60_000 })
    expect(await fileName(page).getAttribute('title')).toBe(path)
    await page.close()
  })
})
