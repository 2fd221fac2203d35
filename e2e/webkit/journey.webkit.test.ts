// A new user's first video in the real desktop app, in its own engine, driven as a user drives it:
// first start, a new project, editing, export, and a restart that finds everything kept.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process'
import { existsSync, readFileSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, describe, expect, it } from 'vitest'
import type { DeviceLayer, Project, TextLayer } from '../../web/model/project'
import { probe } from '../export/workerRun'
import { makeAppFolders, repoRoot, startApp, type AppFolders, type RunningApp } from './appDriver'
import { regionAt, shareOf } from './framePixels'
import { journey } from './journeySteps'
import { byRole, click, waitForPath, waitForText } from './userActions'

/** The first file the export folder holds with `extension`, once the export has finished. */
function exported(folders: AppFolders, extension: string): string {
  const dir = join(folders.appData, 'exports')
  const names = existsSync(dir) ? readdirSync(dir).filter((n) => n.endsWith(extension) && !n.startsWith('.')) : []
  expect(names, `exports in ${dir}`).toHaveLength(1)
  return join(dir, names[0])
}


/** The window the user clicks on while recording: it changes colour with each click. */
const TARGET = { x: 560, y: 240, width: 800, height: 600 }

function startClickTarget(): Promise<ChildProcess> {
  const binary = join(repoRoot, 'build/tests/native/tools/click_target')
  const child = spawn(binary, [TARGET.x, TARGET.y, TARGET.width, TARGET.height].map(String), { stdio: ['ignore', 'pipe', 'inherit'] })
  return new Promise((ready, fail) => {
    child.once('error', fail)
    child.once('exit', (code) => fail(new Error(`the click target ended (${code})`)))
    child.stdout!.setEncoding('utf8').once('data', () => ready(child))
  })
}

/** Moves the pointer across the target and clicks at a few places, as a user showing something would. */
function clickAround(): void {
  const at = (fx: number, fy: number) => [String(Math.round(TARGET.x + TARGET.width * fx)), String(Math.round(TARGET.y + TARGET.height * fy))]
  execFileSync('xdotool', ['mousemove', ...at(0.2, 0.25), 'sleep', '0.3', 'click', '1', 'sleep', '0.3', 'mousemove', ...at(0.5, 0.5), 'sleep', '0.3', 'mousemove', ...at(0.8, 0.75), 'sleep', '0.3', 'click', '1'])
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

    await step('record the full display for three seconds while clicking on a window', async () => {
      const target = await startClickTarget()
      try {
        await click(browser(), 'button', 'Record your screen')
        await click(browser(), 'button', 'Start recording', 30_000)
        // The editor hides behind the controls while the recording runs; its pill counts the time.
        await waitForText(browser(), /\b00:01\b/, 30_000)
        clickAround()
        await waitForText(browser(), /\b00:0[3-9]\b/, 15_000)
        // One monitor recorded whole: the controls stay out of the picture, and the shortcut stops it.
        execFileSync('xdotool', ['key', 'ctrl+shift+period'])
        await browser().waitUntil(
          async () => {
            const project = await savedProject(browser(), folders!)
            const device = project.layers.find((l) => l.type === 'device' && l.videoLayerIds.length > 0)
            return !!device && project.selectedLayerId === device.id
          },
          { timeout: 90_000, interval: 500, timeoutMsg: 'no selected device holding the recording in project.json' },
        )
      } finally {
        target.kill()
      }
    })

    await step('the automatic camera makes camera moves from the clicks', async () => {
      await click(browser(), 'button', /^Auto-generate moves/)
      // The laptop's own intro and outro would be replaced: the question names them.
      const replace = await byRole(browser(), 'button', 'Replace', 5_000).catch(() => undefined)
      await replace?.click()
      await waitForText(browser(), /Generated \d+ camera moves?\./)
      const project = await savedProject(browser(), folders!)
      const device = project.layers.find((l) => l.type === 'device')
      expect(device?.type === 'device' && device.cameraSegments.length).toBeGreaterThan(0)
    })

    await step('a text layer reads "Launch day" in a quick style', async () => {
      await click(browser(), 'button', /^Add/)
      await click(browser(), 'menuitem', 'Text')
      const field = await byRole(browser(), 'textbox', 'Text')
      await field.setValue('Launch day')
      await click(browser(), 'button', 'Hero')
      await browser().waitUntil(
        async () => (await savedProject(browser(), folders!)).layers.some((l) => l.type === 'text' && l.text === 'Launch day' && l.fontWeight === 900),
        { timeout: 20_000, interval: 500, timeoutMsg: 'the text and its style were not saved' },
      )
    })

    await step('a library background', async () => {
      await click(browser(), 'treeitem', 'Background')
      await click(browser(), 'button', /^Library \d+/)
      const card = await browser().execute(() => {
        const region = document.querySelector('[aria-label="Background presets"]')
        return ([...(region?.querySelectorAll('button[draggable="true"]') ?? [])] as HTMLElement[]).find((b) => b.getBoundingClientRect().width > 0) ?? null
      })
      await (await browser().$(card as unknown as WebdriverIO.Element)).click()
      await browser().waitUntil(async () => (await savedProject(browser(), folders!)).backgroundSegments.length > 0, {
        timeout: 20_000,
        interval: 500,
        timeoutMsg: 'no background segment saved',
      })
      await app!.screenshot('using-vellorand-editor')
    })

    await step('undo and redo', async () => {
      const segments = async () => (await savedProject(browser(), folders!)).backgroundSegments.length
      const before = await segments()
      await browser().execute(() => (document.activeElement as HTMLElement | null)?.blur())
      await browser().keys(['Control', 'z'])
      await browser().waitUntil(async () => (await segments()) === before - 1, { timeout: 20_000, interval: 500, timeoutMsg: 'undo did not remove the background segment' })
      await browser().keys(['Control', 'Shift', 'z'])
      await browser().waitUntil(async () => (await segments()) === before, { timeout: 20_000, interval: 500, timeoutMsg: 'redo did not bring it back' })
    })

    await step('export an MP4 at 1080p', async () => {
      await exportFromDialog(browser(), ['MP4', '1080p', '30'])
      await app!.screenshot('using-vellorand-export')
      const project = await savedProject(browser(), folders!)
      const file = exported(folders!, '.mp4')
      const { streams } = probe(file)
      const video = streams.find((s) => s.codec_type === 'video')!
      expect(video.codec_name).toBe('h264')
      expect([video.width, video.height]).toEqual([1080, 1920])
      expect(video.r_frame_rate).toBe('30/1')
      expect(Number(video.nb_read_frames)).toBe(Math.round((project.durationInFrames / project.fps) * 30))
      // The title, white on whatever is under it, fills part of its box in the middle of its time;
      // nothing near white is in a corner of the background.
      const text = project.layers.find((l): l is TextLayer => l.type === 'text' && l.text === 'Launch day')!
      const device = project.layers.find((l): l is DeviceLayer => l.type === 'device')!
      const seconds = (frame: number) => frame / project.fps
      const textTime = seconds(text.startFrame + text.durationInFrames / 2)
      const white = (r: number, g: number, b: number) => r > 215 && g > 215 && b > 215
      const textBox = { x: 540 + Math.round(text.x) - 300, y: 960 + Math.round(text.y) - 60, width: 600, height: 120 }
      expect(shareOf(regionAt(file, textTime, textBox), white), 'white share in the title box').toBeGreaterThan(0.05)
      expect(shareOf(regionAt(file, textTime, { x: 10, y: 10, width: 100, height: 100 }), white), 'white share in a corner').toBeLessThan(0.01)
      // The device shows the recording: the click target's saturated colours fill part of the frame.
      const recordingColour = (r: number, g: number, b: number) => Math.max(r, g, b) - Math.min(r, g, b) > 120 && Math.min(r, g, b) < 90
      const deviceTime = seconds(device.startFrame + device.durationInFrames / 2)
      const whole = regionAt(file, deviceTime, { x: 0, y: 0, width: 1080, height: 1920 })
      expect(shareOf(whole, recordingColour), 'share of the recording\'s colours').toBeGreaterThan(0.02)
      // The first camera move zooms in on the first click: in its middle the recording fills more of
      // the frame than just before it starts.
      const move = device.cameraSegments[0]
      expect(move.startFrame, 'the first move starts after the recording does').toBeGreaterThanOrEqual(6)
      const frameShare = (deviceFrame: number) =>
        shareOf(regionAt(file, seconds(device.startFrame + deviceFrame), { x: 0, y: 0, width: 1080, height: 1920 }), recordingColour)
      const before = frameShare(move.startFrame - 3)
      const zoomed = frameShare(move.startFrame + move.durationInFrames / 2)
      expect(zoomed, `share of the recording's colours zoomed (${zoomed}) against before the move (${before})`).toBeGreaterThan(before * 1.4)
    })

    await step('after a restart the project is listed and opens where it was', async () => {
      await app!.stop()
      app = await startApp(folders)
      await waitForPath(browser(), /^\/projects$/)
      await click(browser(), 'button', /Project 1/)
      await waitForPath(browser(), /^\/editor\//)
      const project = await savedProject(browser(), folders!)
      expect(project.layers.some((l) => l.type === 'text' && l.text === 'Launch day')).toBe(true)
      expect(project.backgroundSegments.length).toBeGreaterThan(0)
      expect(project.layers.some((l) => l.type === 'device' && l.cameraSegments.length > 0)).toBe(true)
      await waitForText(browser(), 'Launch day')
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
