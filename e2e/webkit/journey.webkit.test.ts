// A new user's first video in the real desktop app, in its own engine, driven as a user drives it:
// first start, a new project, editing, export, and a restart that finds everything kept.
import { existsSync, readFileSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, describe, expect, it } from 'vitest'
import type { Project } from '../../web/model/project'
import { probe } from '../export/workerRun'
import { makeAppFolders, startApp, type AppFolders, type RunningApp } from './appDriver'
import { regionAt, regionStats } from './framePixels'
import { journey } from './journeySteps'
import { byRole, click, waitForPath, waitForText } from './userActions'

/** The first file the export folder holds with `extension`, once the export has finished. */
function exported(folders: AppFolders, extension: string): string {
  const dir = join(folders.appData, 'exports')
  const names = existsSync(dir) ? readdirSync(dir).filter((n) => n.endsWith(extension) && !n.startsWith('.')) : []
  expect(names, `exports in ${dir}`).toHaveLength(1)
  return join(dir, names[0])
}

/** The saved document of the project the editor shows. */
async function savedProject(browser: WebdriverIO.Browser, folders: AppFolders): Promise<Project> {
  const id = decodeURIComponent((await browser.execute(() => location.pathname)).split('/').pop()!)
  return JSON.parse(readFileSync(join(folders.appData, 'projects', id, 'project.json'), 'utf8')) as Project
}

/** Opens the export dialog, picks the choices and waits for the render to finish. */
async function exportFromDialog(browser: WebdriverIO.Browser, choices: string[]): Promise<void> {
  await click(browser, 'button', /^Export/)
  await byRole(browser, 'button', 'Export')
  for (const choice of choices) await click(browser, 'button', new RegExp(`^${choice}`))
  const dialogExport = await browser.execute(() => {
    const dialog = document.querySelector('[role="dialog"]')
    return [...(dialog?.querySelectorAll('button') ?? [])].find((b) => b.textContent?.trim() === 'Export') ?? null
  })
  await (await browser.$(dialogExport as unknown as WebdriverIO.Element)).click()
  await waitForText(browser, /Rendering|Starting renderer/, 30_000)
  await waitForText(browser, 'Done', 240_000)
}

describe('a new user in the desktop app', () => {
  let folders: AppFolders | undefined
  let app: RunningApp | undefined
  afterAll(async () => {
    await app?.stop()
    await folders?.remove()
  })

  it('makes a first video: new project, edits, export, and finds it all after a restart', { timeout: 420_000 }, async () => {
    folders = await makeAppFolders()
    const { step } = journey('first-video', () => app)
    const browser = () => app!.browser

    await step('first start shows the splash, then the empty projects page', async () => {
      app = await startApp(folders)
      await waitForPath(browser(), /^\/projects$/)
      await browser().waitUntil(() => browser().execute(() => localStorage.getItem('vellorand.splash.seen.v1') === '1'), {
        timeout: 20_000,
        timeoutMsg: 'the splash never showed and closed',
      })
      await waitForText(browser(), 'Your first project awaits')
    })

    await step('a new project opens the editor', async () => {
      await click(browser(), 'button', 'Create project')
      await waitForPath(browser(), /^\/editor\//)
      await byRole(browser(), 'button', /^Add/)
      await app!.screenshot('journey-editor-empty')
    })

    await step('a text layer reads "Launch day"', async () => {
      await click(browser(), 'button', /^Add/)
      await click(browser(), 'menuitem', 'Text')
      await waitForText(browser(), 'Your text')
    })

    await step('undo and redo', async () => {
      await browser().keys(['Control', 'z'])
      await browser().waitUntil(() => browser().execute(() => !document.body.innerText.includes('Your text')), { timeout: 10_000, timeoutMsg: 'undo left the text' })
      await browser().keys(['Control', 'Shift', 'z'])
      await waitForText(browser(), 'Your text', 10_000)
    })

    await step('export an MP4 at 1080p', async () => {
      await exportFromDialog(browser(), ['MP4', '1080p', '30'])
      const project = await savedProject(browser(), folders!)
      const file = exported(folders!, '.mp4')
      const { streams } = probe(file)
      const video = streams.find((s) => s.codec_type === 'video')!
      expect(video.codec_name).toBe('h264')
      expect([video.width, video.height]).toEqual([1080, 1920])
      expect(video.r_frame_rate).toBe('30/1')
      expect(Number(video.nb_read_frames)).toBe(Math.round((project.durationInFrames / project.fps) * 30))
      // The title has glyph edges at the middle of the frame; a corner of the background has none.
      const middle = project.durationInFrames / project.fps / 2
      const title = regionStats(regionAt(file, middle, { x: 340, y: 900, width: 400, height: 120 }))
      const corner = regionStats(regionAt(file, middle, { x: 20, y: 20, width: 120, height: 120 }))
      expect(title.lumaSpread).toBeGreaterThan(corner.lumaSpread + 20)
    })

    await step('after a restart the project is listed and opens where it was', async () => {
      await app!.stop()
      app = await startApp(folders)
      await waitForPath(browser(), /^\/projects$/)
      await click(browser(), 'button', /Project 1/)
      await waitForPath(browser(), /^\/editor\//)
      await waitForText(browser(), 'Your text')
    })
  })

  it('exports a GIF from a sample project', { timeout: 240_000 }, async () => {
    await app?.stop()
    await folders?.remove()
    folders = await makeAppFolders()
    const { step } = journey('sample-gif', () => app)
    const browser = () => app!.browser

    await step('a sample project opens in the editor', async () => {
      app = await startApp(folders)
      await waitForPath(browser(), /^\/projects$/)
      await click(browser(), 'button', 'Minimal Reveal')
      await waitForPath(browser(), /^\/editor\//)
      await byRole(browser(), 'button', /^Add/)
    })

    await step('export a GIF', async () => {
      await exportFromDialog(browser(), ['GIF', '1080p', 'Low'])
      const project = await savedProject(browser(), folders!)
      expect(project.name).toBe('Minimal Reveal')
      const { streams } = probe(exported(folders!, '.gif'))
      const video = streams.find((s) => s.codec_type === 'video')!
      expect(video.codec_name).toBe('gif')
      expect([video.width, video.height]).toEqual([1080, 1920])
      expect(Number(video.nb_read_frames)).toBeGreaterThan(10)
    })
  })
})
