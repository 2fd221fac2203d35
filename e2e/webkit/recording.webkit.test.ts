// A whole recording in the real desktop app: the dialog opened from the editor, the full display
// recorded for two seconds, stopped with the shortcut the host grabs while the editor is hidden,
// and the recording found in the project as a layer inside a device, with its media and cursor track.
import { execFileSync } from 'node:child_process'
import { existsSync, mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { decodePng } from '../motion/png'
import { readJson, squareProject, storeProject } from '../editor/editorFixtures'
import { makeAppFolders, screenshotsOnFailure, startApp, type AppFolders, type RunningApp } from './appDriver'

/** Clicks the first enabled button whose text starts with `text`, as a user would; false when there is none. */
const clickButton = (app: RunningApp, text: string) =>
  app.browser.execute((text) => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim().startsWith(text) && !b.disabled)
    button?.click()
    return !!button
  }, text)

const pageText = (app: RunningApp) => app.browser.execute(() => document.body.innerText)

/** One frame of a video (or of the X display) as RGBA. */
function frameOf(input: string[]) {
  const png = join(mkdtempSync(join(tmpdir(), 'vellorand-frame-')), 'frame.png')
  execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', ...input, '-frames:v', '1', png])
  return decodePng(readFileSync(png))
}
const frameAt = (file: string, at: number) => frameOf(['-ss', String(at), '-i', file])
const screenNow = () => frameOf(['-f', 'x11grab', '-video_size', '1920x1080', '-i', process.env.DISPLAY!])

/** Opens the editor once the app has settled on the project library (after its start-up redirect). */
async function openEditor(app: RunningApp, projectId: string) {
  // A plain desktop of one colour, so anything of ours in a recording shows. Set while the app is
  // connected: the display server resets the desktop when its last client leaves.
  execFileSync('xsetroot', ['-solid', ROOT_COLOUR])
  const at = () => app.browser.execute(() => location.pathname)
  await app.browser.waitUntil(async () => (await at()) === '/projects', { timeout: 30_000, timeoutMsg: 'the app did not open its library' })
  await app.browser.execute((id) => location.assign(`/editor/${id}`), projectId)
  await app.browser.waitUntil(async () => (await at()) === `/editor/${projectId}`, { timeout: 30_000, timeoutMsg: 'the editor did not open' })
}

type Frame = ReturnType<typeof frameOf>
/** The colours in a rectangle, each channel to 4 bits (the encoder's noise left out). */
function coloursIn(frame: Frame, x0: number, y0: number, width: number, height: number): Set<string> {
  const colours = new Set<string>()
  for (let y = y0; y < y0 + height; y++)
    for (let x = x0; x < x0 + width; x++) {
      const i = (y * frame.width + x) * 4
      colours.add([frame.data[i], frame.data[i + 1], frame.data[i + 2]].map((c) => c >> 4).join(','))
    }
  return colours
}
// Channels in the middle of their 4-bit steps, so the encoder's rounding keeps them there.
const ROOT_COLOUR = '#2868d8'
/** The root colour as 4-bit channels, as `coloursIn` gives it. */
const ROOT_KEY = '2,6,13'

/** Waits for the recording's result in project.json: a device holding a screen-recording layer. */
async function recordedDevice(app: RunningApp, dataDir: string, projectId: string) {
  return app.browser.waitUntil(
    async () => {
      const stored = readJson(dataDir, 'projects', projectId, 'project.json')
      return stored?.layers?.find((l: { type: string; videoLayerIds?: string[] }) => l.type === 'device' && l.videoLayerIds?.length)
    },
    { timeout: 60_000, timeoutMsg: 'no device with the recording in project.json' },
  )
}

describe('recording in the desktop app', () => {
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

  it('records the full display and lands it in a device of the project', { timeout: 180_000 }, async () => {
    const project = storeProject(folders.appData, squareProject('Recorded'))
    app = await startApp(folders)
    const running = app
    await openEditor(running, project.id)
    await running.browser.waitUntil(() => clickButton(running, 'Record your screen'), { timeout: 30_000, timeoutMsg: 'no record button in the editor' })

    await running.browser.waitUntil(
      () => running.browser.execute(() => (document.querySelector('select[aria-label="Display"]') as HTMLSelectElement | null)?.options.length ?? 0),
      { timeout: 20_000, timeoutMsg: 'the dialog listed no display' },
    )
    const chosen = await running.browser.execute(() => {
      const select = document.querySelector('select[aria-label="Display"]') as HTMLSelectElement
      return select.selectedOptions[0]?.textContent
    })
    expect(chosen).toMatch(/ · 1920×1080 \(primary\)$/)
    expect(await clickButton(running, 'Start recording')).toBe(true)
    // The editor is hidden behind the controls once the recording runs; its pill still counts.
    await running.browser.waitUntil(async () => /\b00:0[1-9]\b/.test(await pageText(running)), {
      timeout: 30_000,
      timeoutMsg: 'the recording did not start',
    })
    await running.browser.waitUntil(async () => /\b00:0[2-9]\b/.test(await pageText(running)), { timeout: 10_000 })

    // One monitor recorded whole: the controls stay hidden, and the host's grab of Ctrl+Shift+. stops it.
    execFileSync('xdotool', ['key', 'ctrl+shift+period'])
    const device = await recordedDevice(running, folders.appData, project.id)
    const stored = readJson(folders.appData, 'projects', project.id, 'project.json')
    const layer = stored.layers.find((l: { id: string }) => l.id === device.videoLayerIds[0])
    expect(layer.type).toBe('screen-recording')
    expect(stored.selectedLayerId).toBe(device.id)

    const assets: { id: string; subKind?: string }[] = readJson(folders.appData, 'projects', project.id, 'assets.json')
    expect(assets.find((a) => a.id === layer.assetId)?.subKind).toBe('screen-recording')
    const media = join(folders.appData, 'projects', project.id, 'assets', `${layer.assetId}.mp4`)
    expect(existsSync(media)).toBe(true)
    const track = readJson(folders.appData, 'projects', project.id, 'assets', `${layer.assetId}.cursor.json`)
    expect(track?.version).toBe(1)

    // None of our windows was recorded: the middle of the screen, where the controls would be
    // centred, holds the bare screen, without the pill's red stop button or any text.
    const frame = frameAt(media, 1)
    expect([frame.width, frame.height]).toEqual([1920, 1080])
    expect([...coloursIn(frame, 1920 / 2 - 140, 1080 / 2 - 22, 280, 44)]).toEqual([ROOT_KEY])
    expect(await running.browser.execute(() => document.querySelector('[role="dialog"]') === null)).toBe(true)
  })

  it('records a region drawn in the selector with the controls and the overlay up, none of them in the recording', { timeout: 180_000 }, async () => {
    const project = storeProject(folders.appData, squareProject('Region'))
    await app?.stop()
    app = await startApp(folders)
    const running = app
    await openEditor(running, project.id)
    await running.browser.waitUntil(() => clickButton(running, 'Record your screen'), { timeout: 30_000, timeoutMsg: 'no record button in the editor' })
    await running.browser.waitUntil(() => clickButton(running, 'Select region'), { timeout: 20_000, timeoutMsg: 'no region button' })

    // The selector covers the monitor; the user drags 600 × 400 from (400, 300) and confirms.
    await running.browser.waitUntil(async () => xdotoolFinds('^Select region$'), { timeout: 30_000, timeoutMsg: 'no region selector window' })
    // It lies over a still of the desktop, dimmed (not over black, as a see-through window would be here).
    let corner: number[] = []
    const dimmedDesktop = () => {
      // The bottom-right corner, beyond the editor's window.
      const at = (1079 * 1920 + 1919) * 4
      corner = [...screenNow().data.subarray(at, at + 3)]
      return corner[0] > 20 && corner[0] < 40 && corner[2] > 140 && corner[2] < 170
    }
    await running.browser.waitUntil(async () => dimmedDesktop(), { timeout: 20_000 }).catch(() => {
      throw new Error(`the selector does not show the dimmed desktop: its corner is rgb(${corner.join(', ')})`)
    })
    execFileSync('xdotool', ['mousemove', '400', '300', 'mousedown', '1', 'mousemove', '700', '500', 'mousemove', '1000', '700', 'mouseup', '1'])
    execFileSync('xdotool', ['mousemove', '700', '727', 'click', '1'])
    await running.browser.waitUntil(async () => (await pageText(running)).includes('600 × 400 at (400, 300)'), {
      timeout: 20_000,
      timeoutMsg: 'the dialog did not take the region',
    })
    expect(xdotoolFinds('^Select region$')).toBe(false)

    expect(await clickButton(running, 'Start recording')).toBe(true)
    await running.browser.waitUntil(async () => /\b00:0[2-9]\b/.test(await pageText(running)), { timeout: 40_000, timeoutMsg: 'the recording did not run' })
    execFileSync('xdotool', ['key', 'ctrl+shift+period'])
    const device = await recordedDevice(running, folders.appData, project.id)
    const stored = readJson(folders.appData, 'projects', project.id, 'project.json')
    const layer = stored.layers.find((l: { id: string }) => l.id === device.videoLayerIds[0])
    const frame = frameAt(join(folders.appData, 'projects', project.id, 'assets', `${layer.assetId}.mp4`), 1)
    expect([frame.width, frame.height]).toEqual([600, 400])
    expect([...coloursIn(frame, 0, 0, 600, 400)]).toEqual([ROOT_KEY])
  })
})

function xdotoolFinds(name: string): boolean {
  try {
    return execFileSync('xdotool', ['search', '--onlyvisible', '--name', name], { encoding: 'utf8' }).trim() !== ''
  } catch {
    return false
  }
}
