// A whole recording in the real desktop app: the dialog opened from the editor, the full display
// recorded for a few seconds, stopped with the shortcut the host grabs while the editor is hidden,
// and the recording found in the project as a layer inside a device, with its media and cursor
// track; then a region drawn in the selector, recorded with the controls pill and the overlay on
// screen (without a compositing manager, as in CI) and stopped from the pill.
import { execFileSync } from 'node:child_process'
import { existsSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { selectorWindowOptions } from '../../web/recording/recordWindows'
import { readJson, squareProject, storeProject } from '../editor/editorFixtures'
import { makeAppFolders, screenshotsOnFailure, startApp, type AppFolders, type RunningApp } from './appDriver'
import { callHost } from './pageProbes'
import {
  clickButton,
  coloursIn,
  type Frame,
  frameAt,
  openEditor,
  pageText,
  recordedDevice,
  recordingOf,
  RED_KEY,
  ROOT_KEY,
  savePng,
  screenNow,
  waitForPill,
  windowsNamed,
  xdotool,
} from './recordingProbes'

const xdotoolFinds = (name: string) => windowsNamed(name).length > 0

/** The whole seconds recorded so far, as the dialog's pill shows them (0 before it shows). */
async function recordedSeconds(app: RunningApp) {
  const time = (await pageText(app)).match(/\b(\d\d):(\d\d)\b/)
  return time ? Number(time[1]) * 60 + Number(time[2]) : 0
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

  /** A fresh app on a new project with its record dialog open. */
  async function openRecordDialog(name: string) {
    const project = storeProject(folders.appData, squareProject(name))
    await app?.stop()
    app = await startApp(folders)
    const running = app
    await openEditor(running, project.id)
    await running.browser.waitUntil(() => clickButton(running, 'Record your screen'), { timeout: 30_000, timeoutMsg: 'no record button in the editor' })
    return { running, project }
  }

  /** A fresh app on a new project, its record dialog open and the region selector up, showing the dimmed desktop as a user sees it. */
  async function openRegionSelector(name: string) {
    const { running, project } = await openRecordDialog(name)
    await running.browser.waitUntil(() => clickButton(running, 'Select region'), { timeout: 20_000, timeoutMsg: 'no region button' })
    await running.browser.waitUntil(async () => xdotoolFinds('^Select region$'), { timeout: 30_000, timeoutMsg: 'no region selector window' })
    await waitForDimmedDesktop(running)
    return { running, project }
  }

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
    await noteCountdownText(running)
    expect(await clickButton(running, 'Start recording')).toBe(true)
    // The editor hides once the recording runs and its controls are open (hidden here); its pill
    // still counts. Until then the recording shows the editor, for longer on a busy machine.
    await running.browser.waitUntil(async () => !xdotoolFinds('^Vellorand$'), { timeout: 30_000, timeoutMsg: 'the editor stayed on screen' })
    // Nothing of ours stays on screen, so the countdown said which keys stop and cancel.
    expect(await countdownTexts(running)).toContain('Press Ctrl+Shift+. to stop · Ctrl+Shift+, to cancel')
    // The pill's time trails the recording by a tick (a quarter second) and its delivery.
    const hiddenBefore = (await recordedSeconds(running)) + 2
    await running.browser.waitUntil(async () => (await recordedSeconds(running)) >= hiddenBefore + 1, { timeout: 10_000 })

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

    // Once the editor was hidden none of our windows was recorded: the middle of the screen, where
    // the controls would be centred, holds the bare screen, without the pill's red stop button or any text.
    const frame = frameAt(media, hiddenBefore + 0.5)
    expect([frame.width, frame.height]).toEqual([1920, 1080])
    expect([...coloursIn(frame, 1920 / 2 - 140, 1080 / 2 - 22, 280, 44)]).toEqual([ROOT_KEY])
    expect(await running.browser.execute(() => document.querySelector('[role="dialog"]') === null)).toBe(true)
  })

  it('records a region drawn in the selector, stopped from the controls pill shown beside it', { timeout: 300_000 }, async () => {
    const { running, project } = await openRegionSelector('Region')
    // The selector covers the monitor; the user drags 600 × 400 from (400, 300) and confirms.
    execFileSync('xdotool', ['mousemove', '400', '300', 'mousedown', '1', 'mousemove', '700', '500', 'mousemove', '1000', '700', 'mouseup', '1'])
    execFileSync('xdotool', ['mousemove', '700', '727', 'click', '1'])
    await running.browser.waitUntil(async () => (await pageText(running)).includes('600 × 400 at (400, 300)'), {
      timeout: 20_000,
      timeoutMsg: 'the dialog did not take the region',
    })
    expect(xdotoolFinds('^Select region$')).toBe(false)

    expect(await clickButton(running, 'Start recording')).toBe(true)
    await running.browser.waitUntil(async () => /\b00:0[2-9]\b/.test(await pageText(running)), { timeout: 40_000, timeoutMsg: 'the recording did not run' })

    // On the X screen: the pill below the region with its time and buttons, the overlay's brackets
    // outside the region's corners, and the desktop everywhere else (no black window behind them).
    const { pill, stop, screen } = await waitForPill(running)
    expect(pill).toEqual({ x: 560, y: 730, width: 280, height: 44 })
    savePng(screen, 'region-recording-screen')
    const inPill = coloursIn(screen, pill.x, pill.y + 8, pill.width, pill.height - 16)
    expect(inPill.has('1,1,1'), 'the pill\'s dark body').toBe(true)
    expect([...inPill].some((c) => c.split(',').every((v) => Number(v) >= 13)), 'white text or stop square').toBe(true)
    expect([...coloursIn(screen, pill.x, pill.y, 3, 3)], 'the window\'s corner, outside the rounded pill').toEqual([ROOT_KEY])
    expect([...coloursIn(screen, pill.x - 20, pill.y - 6, 10, pill.height + 12)], 'beside the pill').toEqual([ROOT_KEY])
    // The whole frame in the overlay's red, top rows included: the region is 600 × 400 at (400, 300),
    // its 1.5-point frame 2 points outside it (the outer column solid), the brackets 2 points thick,
    // the badge 4 points above with a left padding of 8.
    const framed = await waitForOverlayFrame(running)
    savePng(framed, 'region-recording-overlay')
    expect([...coloursIn(framed, 398, 298, 1, 404)], 'the frame\'s left side, top to bottom').toEqual([RED_KEY])
    expect([...coloursIn(framed, 1001, 298, 1, 404)], 'the frame\'s right side, top to bottom').toEqual([RED_KEY])
    expect([...coloursIn(framed, 398, 298, 14, 2)], 'the bracket at the top-left corner').toEqual([RED_KEY])
    expect([...coloursIn(framed, 988, 298, 14, 2)], 'the bracket at the top-right corner').toEqual([RED_KEY])
    expect([...coloursIn(framed, 398, 700, 14, 2)], 'the bracket at the bottom-left corner').toEqual([RED_KEY])
    expect([...coloursIn(framed, 401, 282, 6, 10)], 'the badge\'s padding').toEqual([RED_KEY])
    expect(coloursIn(framed, 400, 278, 100, 18).has('15,15,15'), 'the badge\'s white dot or text').toBe(true)
    expect([...coloursIn(framed, 400, 300, 600, 400)], 'inside the region').toEqual([ROOT_KEY])
    expect([...coloursIn(framed, 0, 0, 1920, 260)], 'the dimmed monitor above the region').toEqual([ROOT_KEY])

    // The frames from once the overlay and the pill were seen hold the bare screen in the region;
    // the editor is back on screen for the recording's last moments, before it stops.
    expect(xdotoolFinds('^Vellorand$'), 'the editor, hidden while recording').toBe(false)
    const seenBefore = (await recordedSeconds(running)) + 2
    await running.browser.waitUntil(async () => (await recordedSeconds(running)) >= seenBefore + 1, { timeout: 10_000 })

    // The user stops with the pill's Stop button.
    execFileSync('xdotool', ['mousemove', String(Math.round(stop.x + stop.width / 2)), String(Math.round(stop.y + stop.height / 2)), 'click', '1'])
    const { media } = recordingOf(folders.appData, project.id, await recordedDevice(running, folders.appData, project.id))
    const frame = frameAt(media, seenBefore + 0.5)
    expect([frame.width, frame.height]).toEqual([600, 400])
    expect([...coloursIn(frame, 0, 0, 600, 400)]).toEqual([ROOT_KEY])
    expect(xdotoolFinds('^Recording$')).toBe(false)
  })

  it('cancels a full-display recording with Ctrl+Shift+, and keeps nothing of it', { timeout: 180_000 }, async () => {
    const { running, project } = await openRecordDialog('Cancelled')
    await running.browser.waitUntil(() => clickButton(running, 'Start recording'), { timeout: 20_000, timeoutMsg: 'no start button' })
    await running.browser.waitUntil(async () => !xdotoolFinds('^Vellorand$'), { timeout: 30_000, timeoutMsg: 'the editor stayed on screen' })

    execFileSync('xdotool', ['key', 'ctrl+shift+comma'])
    // The editor comes back without the dialog, and the project holds no recording.
    await recordingDialogGone(running)
    await running.browser.waitUntil(async () => xdotoolFinds('^Vellorand$'), { timeout: 30_000, timeoutMsg: 'the editor did not come back' })
    const stored = readJson(folders.appData, 'projects', project.id, 'project.json')
    expect(stored.layers.filter((l: { type: string }) => l.type === 'device' || l.type === 'screen-recording')).toEqual([])
  })

  it('takes Enter in a selector opened without the focus once the user draws in it', { timeout: 300_000 }, async () => {
    // The dialog opens one selector per monitor and gives the focus to the first only. Here the
    // second is opened as the dialog opens it for a second monitor, over the first.
    const { running } = await openRegionSelector('Second monitor')
    const options = selectorWindowOptions({ name: '', position: { x: 0, y: 0 }, size: { width: 1920, height: 1080 }, scaleFactor: 1 }, 1, 0)
    expect(options.focus).toBe(false)
    const selectorIds = () => xdotool(process.env.DISPLAY!, 'search', '--onlyvisible', '--name', '^Select region$').trim().split('\n')
    const first = selectorIds()
    const created = await running.browser.execute(callHost, 'plugin:window|create', { options })
    expect(created.ok, JSON.stringify(created.value)).toBe(true)
    // The second selector's still shows the first one's dim layer, dimmed once more.
    await waitForDimmedDesktop(running, 2)

    const second = selectorIds().find((id) => !first.includes(id))
    expect(second).toBeDefined()

    execFileSync('xdotool', ['mousemove', '400', '300', 'mousedown', '1', 'mousemove', '700', '500', 'mousemove', '1000', '700', 'mouseup', '1'])
    const drawn = savePng(screenNow(), 'second-selector-drawn')
    // The press gave the selector the focus; the user's key comes once it has it.
    await running.browser.waitUntil(async () => xdotool(process.env.DISPLAY!, 'getwindowfocus').trim() === second, {
      timeout: 30_000,
      timeoutMsg: `the selector the user drew in never took the focus (${drawn})`,
    })
    execFileSync('xdotool', ['key', 'Return'])
    await running.browser
      .waitUntil(async () => (await pageText(running)).includes('600 × 400 at (400, 300)'), { timeout: 20_000 })
      .catch(() => {
        const focus = xdotool(process.env.DISPLAY!, 'getwindowfocus', 'getwindowname').trim()
        throw new Error(`Enter did not reach the selector the user drew in (${drawn}); the focus is on "${focus}"`)
      })
    await running.browser.waitUntil(async () => !xdotoolFinds('^Select region$'), { timeout: 20_000, timeoutMsg: 'a selector stayed open' })
  })

  it('gives up the region with Escape in the selector', { timeout: 120_000 }, async () => {
    // Escape in the selector gives up: no selector is left and the dialog is back where it was.
    const { running } = await openRegionSelector('Escaped')
    execFileSync('xdotool', ['key', 'Escape'])
    await running.browser.waitUntil(async () => !xdotoolFinds('^Select region$'), { timeout: 20_000, timeoutMsg: 'Escape left a selector on screen' })
    await running.browser.waitUntil(async () => !(await pageText(running)).includes('Drag a region in the overlay'), {
      timeout: 20_000,
      timeoutMsg: 'the dialog still waits for a region',
    })
    expect(await running.browser.execute(() => document.querySelector('[role="dialog"]') !== null)).toBe(true)
    const canStart = () =>
      running.browser.execute(() => [...document.querySelectorAll('button')].some((b) => b.textContent?.trim() === 'Start recording' && !b.disabled))
    expect(await canStart()).toBe(true)
  })
})

/** Waits until the overlay around the region shows (its bottom-left bracket in red) and answers the screen then. */
async function waitForOverlayFrame(app: RunningApp) {
  let screen: Frame | undefined
  const bracketShows = () => {
    screen = screenNow()
    return [...coloursIn(screen, 398, 700, 14, 2)].join() === RED_KEY
  }
  await app.browser.waitUntil(async () => bracketShows(), { timeout: 20_000 }).catch(() => {
    throw new Error(`no overlay around the region: ${screen ? savePng(screen, 'no-overlay') : 'no screen'}`)
  })
  return screen!
}

/** Waits until the selectors show the desktop dimmed (a still of it, not black as a see-through window would be here), once per selector. */
async function waitForDimmedDesktop(app: RunningApp, layers = 1) {
  let corner: number[] = []
  // The root colour's blue (216) under the selectors' 28 % black, once per layer.
  const blue = 216 * 0.72 ** layers
  // A corner of the screen beyond the editor's window, where the selectors lie over the bare desktop.
  const [editor] = windowsNamed('^Vellorand$')
  const outside = ([x, y]: number[]) => !editor || x < editor.x || y < editor.y || x >= editor.x + editor.width || y >= editor.y + editor.height
  const [x, y] = [[1919, 1079], [0, 1079], [1919, 0], [0, 0]].find(outside) ?? [1919, 1079]
  const dimmedDesktop = () => {
    const at = (y * 1920 + x) * 4
    corner = [...screenNow().data.subarray(at, at + 3)]
    return corner[0] > 10 && corner[0] < 40 && Math.abs(corner[2] - blue) < 12
  }
  // The still shows as soon as the window maps; the page's dim layer once the engine has drawn the
  // page, which a loaded machine delays by tens of seconds.
  await app.browser.waitUntil(async () => dimmedDesktop(), { timeout: 90_000, interval: 1000 }).catch(() => {
    throw new Error(`the selector does not show the dimmed desktop: its corner (${x}, ${y}) is rgb(${corner.join(', ')})`)
  })
}

/** Starts noting, in the page, every text the record dialog's countdown shows; `countdownTexts` reads them. */
function noteCountdownText(app: RunningApp) {
  return app.browser.execute(() => {
    const page = window as unknown as { countdownTexts: string[] }
    page.countdownTexts = []
    new MutationObserver(() => {
      const text = document.querySelector('[role="dialog"]')?.textContent ?? ''
      if (text.includes('Get ready') && !page.countdownTexts.includes(text)) page.countdownTexts.push(text)
    }).observe(document.body, { subtree: true, childList: true, characterData: true })
  })
}

const countdownTexts = (app: RunningApp) =>
  app.browser.execute(() => (window as unknown as { countdownTexts: string[] }).countdownTexts.join('\n'))

/** Waits in the page until the record dialog and its pill are gone. */
async function recordingDialogGone(app: RunningApp): Promise<void> {
  await app.browser.execute(
    () =>
      new Promise<void>((resolve) => {
        const gone = () => !document.querySelector('[role="dialog"]') && !document.querySelector('button[title^="Stop recording"]')
        const watch = new MutationObserver(() => {
          if (!gone()) return
          watch.disconnect()
          resolve()
        })
        watch.observe(document.body, { subtree: true, childList: true })
        if (gone()) resolve()
      }),
  )
}
