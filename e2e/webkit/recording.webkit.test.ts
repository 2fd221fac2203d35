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

/** Clicks the first button whose text is `text`, as a user would; false when there is none. */
const clickButton = (app: RunningApp, text: string) =>
  app.browser.execute((text) => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === text && !b.disabled)
    button?.click()
    return !!button
  }, text)

const pageText = (app: RunningApp) => app.browser.execute(() => document.body.innerText)

/** One frame of a video as RGBA, `at` seconds in. */
function frameAt(file: string, at: number) {
  const png = join(mkdtempSync(join(tmpdir(), 'vellorand-frame-')), 'frame.png')
  execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', '-ss', String(at), '-i', file, '-frames:v', '1', png])
  return decodePng(readFileSync(png))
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
    await running.browser.execute((id) => location.assign(`/editor/${id}`), project.id)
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
    const device = await running.browser.waitUntil(
      async () => {
        const stored = readJson(folders.appData, 'projects', project.id, 'project.json')
        return stored?.layers?.find((l: { type: string; videoLayerIds?: string[] }) => l.type === 'device' && l.videoLayerIds?.length)
      },
      { timeout: 60_000, timeoutMsg: 'no device with the recording in project.json' },
    )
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
    const colours = new Set<string>()
    for (let y = 1080 / 2 - 22; y < 1080 / 2 + 22; y++)
      for (let x = 1920 / 2 - 140; x < 1920 / 2 + 140; x++) {
        const i = (y * frame.width + x) * 4
        colours.add([frame.data[i], frame.data[i + 1], frame.data[i + 2]].map((c) => c >> 4).join(','))
      }
    expect([...colours]).toHaveLength(1)
    expect(await running.browser.execute(() => document.querySelector('[role="dialog"]') === null)).toBe(true)
  })
})
