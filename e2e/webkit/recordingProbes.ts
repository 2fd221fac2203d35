// What the recording tests read off the X screen, the recorded files and the app's page: frames as
// RGBA, colours to 4 bits, our windows as the X server has them. Each takes the X display to read.
import { execFileSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { decodePng } from '../motion/png'
import { readJson } from '../editor/editorFixtures'
import { screenshotDir, type RunningApp } from './appDriver'

/** Clicks the first enabled button whose text starts with `text`, as a user would; false when there is none. */
export const clickButton = (app: RunningApp, text: string) =>
  app.browser.execute((text) => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim().startsWith(text) && !b.disabled)
    button?.click()
    return !!button
  }, text)

export const pageText = (app: RunningApp) => app.browser.execute(() => document.body.innerText)

/** One frame of a video (or of the X display) as RGBA. */
function frameOf(input: string[], env?: NodeJS.ProcessEnv) {
  const png = join(mkdtempSync(join(tmpdir(), 'vellorand-frame-')), 'frame.png')
  execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', ...input, '-frames:v', '1', png], { env })
  return decodePng(readFileSync(png))
}
export type Frame = ReturnType<typeof frameOf>
export const frameAt = (file: string, at: number) => frameOf(['-ss', String(at), '-i', file])

/** What an X display shows now. */
export const screenNow = (display = process.env.DISPLAY!, width = 1920, height = 1080) =>
  frameOf(['-f', 'x11grab', '-video_size', `${width}x${height}`, '-i', display])

// Channels in the middle of their 4-bit steps, so the encoder's rounding keeps them there.
export const ROOT_COLOUR = '#2868d8'
/** The root colour as 4-bit channels, as `coloursIn` gives it. */
export const ROOT_KEY = '2,6,13'
/** The overlay's red (#ef4444) as 4-bit channels. */
export const RED_KEY = '14,4,4'

/** The colours in a rectangle, each channel to 4 bits (the encoder's noise left out). */
export function coloursIn(frame: Frame, x0: number, y0: number, width: number, height: number): Set<string> {
  const colours = new Set<string>()
  for (let y = y0; y < y0 + height; y++)
    for (let x = x0; x < x0 + width; x++) {
      const i = (y * frame.width + x) * 4
      colours.add([frame.data[i], frame.data[i + 1], frame.data[i + 2]].map((c) => c >> 4).join(','))
    }
  return colours
}

/** Opens the editor once the app has settled on the project library (after its start-up redirect). */
export async function openEditor(app: RunningApp, projectId: string, display = process.env.DISPLAY!) {
  // A plain desktop of one colour, so anything of ours in a recording shows. Set while the app is
  // connected: the display server resets the desktop when its last client leaves.
  execFileSync('xsetroot', ['-display', display, '-solid', ROOT_COLOUR])
  const at = () => app.browser.execute(() => location.pathname)
  await app.browser.waitUntil(async () => (await at()) === '/projects', { timeout: 30_000, timeoutMsg: 'the app did not open its library' })
  await app.browser.execute((id) => location.assign(`/editor/${id}`), projectId)
  await app.browser.waitUntil(async () => (await at()) === `/editor/${projectId}`, { timeout: 30_000, timeoutMsg: 'the editor did not open' })
}

/**
 * Waits in the page until the stopped recording is in the project on disk: the dialog and its pill
 * are gone (the import ended) and the header says the project is saved (every change written).
 * No time limit of its own: a busy machine only makes the wait longer, up to the test's limit.
 */
export async function recordedDevice(app: RunningApp, dataDir: string, projectId: string) {
  const failure = await app.browser.execute(
    () =>
      new Promise<string | null>((resolve) => {
        const done = (failure: string | null) => {
          watch.disconnect()
          resolve(failure)
        }
        const settled = () => {
          const error = document.querySelector('[role="dialog"] [role="alert"]')
          if (error) return done(`the import failed: ${error.textContent}`)
          const busy = document.querySelector('[role="dialog"]') ?? document.querySelector('button[title^="Stop recording"]')
          if (!busy && document.querySelector('button[aria-label^="Saved"]')) done(null)
        }
        const watch = new MutationObserver(settled)
        watch.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true })
        settled()
      }),
  )
  if (failure) throw new Error(failure)
  const stored = readJson(dataDir, 'projects', projectId, 'project.json')
  const device = stored?.layers?.find((l: { type: string; videoLayerIds?: string[] }) => l.type === 'device' && l.videoLayerIds?.length)
  if (!device) throw new Error('the project was saved without a device holding the recording')
  return device
}

/** The stored recording of a device made by `recordedDevice`: its layer and media file. */
export function recordingOf(dataDir: string, projectId: string, device: { videoLayerIds: string[] }) {
  const stored = readJson(dataDir, 'projects', projectId, 'project.json')
  const layer = stored.layers.find((l: { id: string }) => l.id === device.videoLayerIds[0])
  return { stored, layer, media: join(dataDir, 'projects', projectId, 'assets', `${layer.assetId}.mp4`) }
}

export interface Box {
  x: number
  y: number
  width: number
  height: number
}

/** The bounding box of the stop button's red (#ef4444) in a rectangle of the screen, or null. */
export function redBoxIn(frame: Frame, area: Box): Box | null {
  let box: { x0: number; y0: number; x1: number; y1: number } | null = null
  for (let y = area.y; y < area.y + area.height; y++)
    for (let x = area.x; x < area.x + area.width; x++) {
      const i = (y * frame.width + x) * 4
      if (Math.abs(frame.data[i] - 0xef) > 6 || Math.abs(frame.data[i + 1] - 0x44) > 6 || Math.abs(frame.data[i + 2] - 0x44) > 6) continue
      box = box ? { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x), y1: Math.max(box.y1, y) } : { x0: x, y0: y, x1: x, y1: y }
    }
  return box && box.x1 - box.x0 > 10 ? { x: box.x0, y: box.y0, width: box.x1 - box.x0 + 1, height: box.y1 - box.y0 + 1 } : null
}

/** Runs xdotool on an X display. */
export const xdotool = (display: string, ...args: string[]) =>
  execFileSync('xdotool', args, { encoding: 'utf8', env: { ...process.env, DISPLAY: display } })

/** Our visible windows of that title, as the X server places them. */
export function windowsNamed(name: string, display = process.env.DISPLAY!): Box[] {
  let ids: string[]
  try {
    ids = xdotool(display, 'search', '--onlyvisible', '--name', name).trim().split('\n').filter(Boolean)
  } catch {
    return []
  }
  return ids.map((id) => {
    const out = xdotool(display, 'getwindowgeometry', '--shell', id)
    const value = (key: string) => Number(out.match(new RegExp(`^${key}=(-?\\d+)$`, 'm'))?.[1])
    return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') }
  })
}

/** Waits for the controls pill on the screen and answers its window and its Stop button. */
export async function waitForPill(app: RunningApp, display = process.env.DISPLAY!, screenWidth = 1920) {
  let screen: Frame | undefined
  let found: { pill: Box; stop: Box; screen: Frame } | undefined
  await app.browser
    .waitUntil(
      async () => {
        const [pill] = windowsNamed('^Recording$', display)
        if (!pill) return false
        screen = screenNow(display, screenWidth)
        // The Stop button fills the right half of the pill with its red.
        const stop = redBoxIn(screen, { ...pill, x: pill.x + pill.width / 2, width: pill.width / 2 })
        found = stop ? { pill, stop, screen } : undefined
        return !!found
      },
      // The window maps at once; it shows the pill once its page has drawn and named its painted
      // area, which a loaded machine delays by tens of seconds.
      { timeout: 90_000, interval: 1000 },
    )
    .catch(() => {
      throw new Error(`no controls pill on the screen: ${screen ? savePng(screen, 'no-pill') : 'no window'}`)
    })
  return found!
}

/** Keeps a screen image beside the failure screenshots, for a look; answers its path. */
export function savePng(frame: Frame, name: string): string {
  mkdirSync(screenshotDir, { recursive: true })
  const file = join(screenshotDir, `${name}.png`)
  execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', '-f', 'rawvideo', '-pix_fmt', 'rgba', '-s', `${frame.width}x${frame.height}`, '-i', '-', file], {
    input: Buffer.from(frame.data),
  })
  return file
}
