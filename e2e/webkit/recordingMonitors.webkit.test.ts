// Recording with two monitors: an X screen of its own (3840 × 1080 under Xvfb) split into two
// RandR monitors side by side. A selector covers each monitor, a region drawn on the second one is
// recorded from its place there, and a whole monitor is recorded with the controls pill on the other.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { readJson, squareProject, storeProject } from '../editor/editorFixtures'
import { makeAppFolders, screenshotsOnFailure, startApp, type AppFolders, type RunningApp } from './appDriver'
import {
  clickButton,
  coloursIn,
  frameAt,
  openEditor,
  pageText,
  recordedDevice,
  recordingOf,
  ROOT_KEY,
  savePng,
  waitForPill,
  windowsNamed,
  xdotool,
} from './recordingProbes'

/** An Xvfb screen of two 1920 × 1080 monitors; answers its display name. */
async function startTwoMonitorScreen(): Promise<{ display: string; server: ChildProcess }> {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '3840x1080x24', '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  })
  let errors = ''
  server.stderr!.setEncoding('utf8').on('data', (chunk: string) => (errors += chunk))
  const number = await new Promise<string>((resolve, reject) => {
    let out = ''
    server.stdio[3]!.on('data', (chunk: Buffer) => {
      out += chunk.toString()
      if (out.includes('\n')) resolve(out.trim())
    })
    server.once('exit', () => reject(new Error(`Xvfb did not start: ${errors}`)))
  })
  const display = `:${number}`
  const xrandr = (...args: string[]) => execFileSync('xrandr', ['-display', display, ...args])
  xrandr('--setmonitor', 'left', '1920/508x1080/286+0+0', 'screen')
  xrandr('--setmonitor', 'right', '1920/508x1080/286+1920+0', 'none')
  return { display, server }
}

const SCREEN_WIDTH = 3840
const sortedByX = (boxes: { x: number }[]) => [...boxes].sort((a, b) => a.x - b.x)

describe('recording with two monitors', () => {
  let display = ''
  let server: ChildProcess | undefined
  let folders: AppFolders
  let app: RunningApp | undefined
  screenshotsOnFailure(() => app)

  beforeAll(async () => {
    ;({ display, server } = await startTwoMonitorScreen())
    folders = await makeAppFolders()
  })
  afterAll(async () => {
    await app?.stop()
    await folders?.remove()
    if (server && server.exitCode === null) {
      const gone = new Promise((done) => server!.once('exit', done))
      server.kill('SIGTERM')
      await gone
    }
  })

  const selectors = () => sortedByX(windowsNamed('^Select region$', display))
  const openDialog = async (running: RunningApp) => {
    await running.browser.waitUntil(() => clickButton(running, 'Record your screen'), { timeout: 30_000, timeoutMsg: 'no record button in the editor' })
    await running.browser.waitUntil(
      () => running.browser.execute(() => (document.querySelector('select[aria-label="Display"]') as HTMLSelectElement | null)?.options.length ?? 0),
      { timeout: 20_000, timeoutMsg: 'the dialog listed no display' },
    )
  }
  const selectRegion = async (running: RunningApp) => {
    await running.browser.waitUntil(() => clickButton(running, 'Select region'), { timeout: 20_000, timeoutMsg: 'no region button' })
    await running.browser.waitUntil(async () => selectors().length === 2, { timeout: 30_000, timeoutMsg: `not one selector per monitor: ${JSON.stringify(selectors())}` })
  }
  const recordingRuns = (running: RunningApp) =>
    running.browser.waitUntil(async () => /\b00:0[2-9]\b/.test(await pageText(running)), { timeout: 40_000, timeoutMsg: 'the recording did not run' })
  const clickCentre = (box: { x: number; y: number; width: number; height: number }) =>
    xdotool(display, 'mousemove', String(Math.round(box.x + box.width / 2)), String(Math.round(box.y + box.height / 2)), 'click', '1')

  it('covers each monitor with a selector; Escape closes them all', { timeout: 120_000 }, async () => {
    const project = storeProject(folders.appData, squareProject('Two monitors'))
    app = await startApp(folders, display)
    const running = app
    await openEditor(running, project.id, display)
    await openDialog(running)
    expect(await running.browser.execute(() => (document.querySelector('select[aria-label="Display"]') as HTMLSelectElement).options.length)).toBe(2)

    await selectRegion(running)
    expect(selectors()).toEqual([
      { x: 0, y: 0, width: 1920, height: 1080 },
      { x: 1920, y: 0, width: 1920, height: 1080 },
    ])
    xdotool(display, 'key', 'Escape')
    await running.browser.waitUntil(async () => selectors().length === 0, { timeout: 20_000, timeoutMsg: 'Escape left a selector on screen' })
    await running.browser.waitUntil(async () => !(await pageText(running)).includes('Drag a region in the overlay'), {
      timeout: 20_000,
      timeoutMsg: 'the dialog still waits for a region',
    })
    expect(await running.browser.execute(() => document.querySelector('[role="dialog"]') !== null)).toBe(true)
  })

  it('records a region drawn on the second monitor from its place there', { timeout: 180_000 }, async () => {
    const project = storeProject(folders.appData, squareProject('Second monitor region'))
    await app?.stop()
    app = await startApp(folders, display)
    const running = app
    await openEditor(running, project.id, display)
    await openDialog(running)
    await selectRegion(running)

    // 800 × 600 at (100, 50) of the second monitor, then its "Record this region" button.
    xdotool(display, 'mousemove', '2020', '50', 'mousedown', '1', 'mousemove', '2420', '350', 'mousemove', '2820', '650', 'mouseup', '1')
    xdotool(display, 'mousemove', '2420', '674', 'click', '1')
    await running.browser.waitUntil(async () => (await pageText(running)).includes('800 × 600 at (100, 50)'), {
      timeout: 20_000,
      timeoutMsg: 'the dialog did not take the region',
    })
    expect(selectors()).toEqual([])

    expect(await clickButton(running, 'Start recording')).toBe(true)
    await recordingRuns(running)
    // The pill sits below the region, on the same monitor.
    const { pill, stop, screen } = await waitForPill(running, display, SCREEN_WIDTH)
    savePng(screen, 'second-monitor-region-screen')
    expect(pill).toEqual({ x: 2280, y: 680, width: 280, height: 44 })
    // The pointer rests in the middle of the region a moment: the cursor track has it there.
    xdotool(display, 'mousemove', '2420', '350')
    await running.browser.waitUntil(async () => /\b00:0[4-9]\b/.test(await pageText(running)), { timeout: 20_000 })
    clickCentre(stop)

    const device = await recordedDevice(running, folders.appData, project.id)
    const { layer, media } = recordingOf(folders.appData, project.id, device)
    const frame = frameAt(media, 1)
    expect([frame.width, frame.height]).toEqual([800, 600])
    expect([...coloursIn(frame, 0, 0, 800, 600)]).toEqual([ROOT_KEY])
    const track: { samples: { x: number; y: number }[] } = readJson(folders.appData, 'projects', project.id, 'assets', `${layer.assetId}.cursor.json`)
    expect(track.samples).toContainEqual(expect.objectContaining({ x: 400, y: 300 }))
  })

  it('records one monitor whole with the controls pill on the other', { timeout: 180_000 }, async () => {
    const project = storeProject(folders.appData, squareProject('Second monitor whole'))
    await app?.stop()
    app = await startApp(folders, display)
    const running = app
    await openEditor(running, project.id, display)
    await openDialog(running)
    await (await running.browser.$('select[aria-label="Display"]')).selectByIndex(1)

    expect(await clickButton(running, 'Start recording')).toBe(true)
    await recordingRuns(running)
    const { pill, stop, screen } = await waitForPill(running, display, SCREEN_WIDTH)
    savePng(screen, 'second-monitor-whole-screen')
    expect(pill).toEqual({ x: 820, y: 518, width: 280, height: 44 })
    clickCentre(stop)

    const { media } = recordingOf(folders.appData, project.id, await recordedDevice(running, folders.appData, project.id))
    const frame = frameAt(media, 1)
    expect([frame.width, frame.height]).toEqual([1920, 1080])
    expect([...coloursIn(frame, 0, 0, 1920, 1080)]).toEqual([ROOT_KEY])
  })
})
