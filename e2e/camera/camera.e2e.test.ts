// The camera section driven as a user drives it: a laptop showing a recording whose cursor track
// lies in the project folder, edited through the panel and the timeline.
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { readProject, storeProject } from '../editor/editorFixtures'
import { newDeviceLayer, newScreenRecordingLayer } from '../../web/model/layerDefaults'
import { createProject, type CameraSegment, type DeviceLayer, type Project } from '../../web/model/project'
import type { CursorTrack } from '../../web/model/records'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const segment = (over: Partial<CameraSegment>): CameraSegment => ({
  id: 'seg',
  category: 'zoom',
  startFrame: 0,
  durationInFrames: 90,
  focusX: 0.5,
  focusY: 0.5,
  zoom: 1.5,
  rampInFrames: 10,
  rampOutFrames: 10,
  easing: 'easeInOut',
  label: 'Seg',
  ...over,
})

/** A 10 s, 60 fps project: a laptop "dev" holding a 1920 × 1080 recording "rec", the device selected. */
function laptopProject(id: string, device: Partial<DeviceLayer> = {}): Project {
  const p = createProject(id)
  const rec = { ...newScreenRecordingLayer({ id: 'rec', assetId: 'rec-asset', name: 'Recording', durationInFrames: 600, recordedWidth: 1920, recordedHeight: 1080, recordedFps: 60 }), trimStartFrame: 0 }
  const dev = { ...newDeviceLayer({ id: 'dev', mockup: 'macbook-pro', video: rec }), ...device }
  return { ...p, id, fps: 60, durationInFrames: 600, layers: [dev, rec], selectedLayerId: 'dev', ui: { ...p.ui, timelineZoom: 1 } }
}

function writeTrack(projectId: string, track: CursorTrack) {
  const dir = join(env.host.dataDir, 'projects', projectId, 'assets')
  mkdirSync(dir, { recursive: true })
  writeFileSync(join(dir, 'rec-asset.cursor.json'), JSON.stringify(track))
}

async function openEditor(p: Project): Promise<Page> {
  storeProject(env.host.dataDir, p)
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await page.setViewportSize({ width: 1600, height: 1000 })
  await page.goto(`/editor/${p.id}`)
  await page.getByRole('group', { name: 'Camera motion' }).waitFor()
  return page
}

/** Waits until the autosave has written what `check` looks for. */
async function saved(id: string, check: (device: DeviceLayer) => boolean): Promise<DeviceLayer> {
  const device = () => readProject(env.host.dataDir, id).layers.find((l) => l.id === 'dev') as DeviceLayer
  for (let i = 0; i < 100 && !check(device()); i++) await new Promise((r) => setTimeout(r, 50))
  return device()
}

const editor = (page: Page) => page.getByRole('region', { name: 'Camera segment' })

describe('automatic camera', () => {
  it('reports a recording without cursor data and changes nothing', async () => {
    const page = await openEditor(laptopProject('auto-empty'))
    await page.getByRole('button', { name: 'Auto-generate moves' }).click()
    await page.getByText('No cursor data captured in this recording.').waitFor()
    expect(readProject(env.host.dataDir, 'auto-empty').layers[0]).toMatchObject({ cameraSegments: [] })
  })

  it('builds a close-up at the click with the laptop lid, and asks before replacing it', async () => {
    writeTrack('auto-click', { version: 1, fps: 60, samples: [], clicks: [{ frame: 100, x: 1440, y: 270, button: 'left' }] })
    const page = await openEditor(laptopProject('auto-click'))
    // the device as the preview draws it without camera moves (the playhead shows its middle)
    const preview = page.getByRole('region', { name: 'Preview' })
    // the device body relative to the composition's frame, both read at once so the preview's own size does not count
    const framing = () =>
      preview.locator('[data-device-camera]').evaluate((camera) => {
        const frame = camera.parentElement!.getBoundingClientRect()
        const b = camera.querySelector('[data-device-body]')!.getBoundingClientRect()
        const focus = { x: b.x + 0.75 * b.width, y: b.y + 0.25 * b.height }
        return {
          width: b.width / frame.width,
          // how far the clicked place lies from the picture's centre
          offCentre: Math.hypot(focus.x - (frame.x + frame.width / 2), focus.y - (frame.y + frame.height / 2)) / frame.width,
        }
      })
    const still = await framing()

    await page.getByRole('button', { name: 'Auto-generate moves' }).click()
    await page.getByText('Generated 1 camera move.').waitFor()
    const device = await saved('auto-click', (d) => d.cameraSegments.length === 1)
    expect(device.cameraSegments[0]).toMatchObject({
      category: 'closeup',
      startFrame: 78,
      durationInFrames: 68,
      zoom: 1.7,
      rampInFrames: 22,
      rampOutFrames: 22,
      label: 'Auto zoom',
      focusX: 0.75,
      focusY: 0.25,
    })
    expect(device.intro).toEqual({ effect: 'lid', durationInFrames: 36, easing: 'easeOut' })
    expect(device.outro).toEqual({ effect: 'lid', durationInFrames: 30, easing: 'easeInOut' })
    // the new move is selected and open
    await editor(page).getByText('closeup · 1.70×').waitFor()
    await page.screenshot({ path: '/tmp/camera-auto.png' })
    // the selected move's middle is shown: the device is larger and the clicked place has moved
    // towards the picture's centre
    await expect.poll(async () => (await framing()).width / still.width).toBeGreaterThan(1.5)
    expect((await framing()).offCentre).toBeLessThan(still.offCentre / 2)


    // a stronger run, declined: the move stays as it was
    await page.getByRole('button', { name: 'Dynamic' }).click()
    await page.getByRole('button', { name: 'Auto-generate moves' }).click()
    const question = page.getByRole('alertdialog')
    await question.getByText('Replace the existing camera moves with auto-generated ones?').waitFor()
    await question.getByText("The device's intro and outro will be replaced as well.").waitFor()
    await question.getByRole('button', { name: 'Cancel' }).click()
    await question.waitFor({ state: 'hidden' })
    await expect(page.getByRole('button', { name: 'Auto-generate moves' }).isEnabled()).resolves.toBe(true)
    expect(await editor(page).getByText('closeup · 1.70×').count()).toBe(1)
    expect(await page.getByText(/Generated/).count()).toBe(0)

    await page.getByRole('button', { name: 'Auto-generate moves' }).click()
    await question.getByRole('button', { name: 'Replace' }).click()
    await editor(page).getByText('closeup · 2.10×').waitFor()
  })
})

describe('camera tools', () => {
  it('sets the focus by dragging on the picker and by the snap grid', async () => {
    const page = await openEditor(laptopProject('focus', { cameraSegments: [segment({})] }))
    const picker = page.getByTitle('Click or drag to set focus point')
    // the camera section sits below the device's own settings in the inspector: bring it on screen
    // before pressing at its coordinates
    await picker.scrollIntoViewIfNeeded()
    const box = (await picker.boundingBox())!
    expect(Math.round(box.width)).toBe(110)
    expect(Math.floor(box.height)).toBe(71)
    // press inside, leave the picker while dragging: the focus follows and stays clamped
    await page.mouse.move(box.x + box.width * 0.2, box.y + box.height * 0.5)
    await page.mouse.down()
    await page.mouse.move(box.x + box.width * 0.6, box.y + box.height * 0.3, { steps: 4 })
    await page.mouse.move(box.x + box.width + 80, box.y - 40, { steps: 4 })
    await page.mouse.up()
    let device = await saved('focus', (d) => d.cameraSegments[0].label === 'Custom' && d.cameraSegments[0].focusY === 0)
    expect(device.cameraSegments[0]).toMatchObject({ focusX: 1, focusY: 0, label: 'Custom' })
    // after release, moving the pointer changes nothing
    await page.mouse.move(box.x + 10, box.y + 10)
    const topRight = page.getByRole('group', { name: 'Snap focus' }).getByRole('button', { name: 'Top-right' })
    await topRight.click()
    device = await saved('focus', (d) => d.cameraSegments[0].label === 'Top-right')
    expect(device.cameraSegments[0]).toMatchObject({ focusX: 0.85, focusY: 0.15, label: 'Top-right' })
    expect(await topRight.getAttribute('aria-pressed')).toBe('true')
  })

  it('types a length in seconds, ignores letters and Escape', async () => {
    const page = await openEditor(laptopProject('length', { cameraSegments: [segment({})] }))
    const length = editor(page).getByRole('textbox', { name: 'Length value' })
    expect(await length.inputValue()).toBe('1.50s')
    await length.fill('2')
    await length.press('Enter')
    expect((await saved('length', (d) => d.cameraSegments[0].durationInFrames !== 90)).cameraSegments[0].durationInFrames).toBe(120)
    await expect.poll(() => length.inputValue()).toBe('2.00s')

    await length.fill('abc')
    await length.press('Enter')
    expect(await length.inputValue()).toBe('2.00s')
    await length.fill('3')
    await length.press('Escape')
    expect(await length.inputValue()).toBe('2.00s')
    // a later edit saves; the length is still the one typed first
    await editor(page).getByRole('button', { name: 'Parallax off' }).click()
    const device = await saved('length', (d) => d.cameraSegments[0].parallax === false)
    expect(device.cameraSegments[0].durationInFrames).toBe(120)
    await page.screenshot({ path: '/tmp/camera-editor.png', fullPage: true })
  })

  it('filters the library, adds a move at the playhead and drops one on the timeline', async () => {
    const page = await openEditor(laptopProject('library'))
    await page.getByText('Pick a camera move below, or drag one onto the timeline.').waitFor()
    const library = page.getByRole('region', { name: 'Camera moves' })
    await library.getByRole('searchbox', { name: 'Search camera moves' }).fill('corner')
    const cards = library.locator('.grid > button')
    expect(await cards.evaluateAll((els) => els.map((e) => e.getAttribute('aria-label')))).toEqual(['Top-left', 'Top-right', 'Bottom-left', 'Bottom-right'])
    await library.getByRole('button', { name: /^Tilt/ }).click()
    await library.getByText('No match. Try different keywords or clear the filter.').waitFor()
    await library.getByRole('button', { name: 'Clear search' }).click()
    await library.getByRole('button', { name: /^All/ }).click()

    // with the playhead at the start, the move starts there at full strength
    await page.keyboard.press('Home')
    await library.getByRole('button', { name: 'Top-right', exact: true }).click()
    let device = await saved('library', (d) => d.cameraSegments.length === 1)
    expect(device.cameraSegments[0]).toMatchObject({ label: 'Top-right', startFrame: 0, rampInFrames: 0, durationInFrames: 120 })
    await editor(page).getByText('Top-right', { exact: true }).waitFor()

    const tracks = page.getByRole('region', { name: 'Timeline tracks' })
    const area = (await tracks.boundingBox())!
    await library.getByRole('button', { name: 'Center', exact: true }).dragTo(tracks, { targetPosition: { x: area.width - 60, y: 40 } })
    device = await saved('library', (d) => d.cameraSegments.length === 2)
    expect(device.cameraSegments[1]).toMatchObject({ label: 'Center' })
    expect(device.cameraSegments[1].startFrame).toBeGreaterThan(120)
    await page.screenshot({ path: '/tmp/camera-library.png', fullPage: true })
  })

  it('selects the move under the playhead and lists the full-motion presets', async () => {
    const page = await openEditor(laptopProject('select', { cameraPresetId: 'custom', cameraSegments: [segment({ id: 'a', label: 'A', startFrame: 400, durationInFrames: 100 })] }))
    await page.getByText('Pick a camera move below, or drag one onto the timeline.').waitFor()
    // the playhead moves into the segment (frame 450 at 2/3 px per frame, right of the row headers)
    await page.getByLabel('Ruler').click({ position: { x: 168 + 450 * (2 / 3), y: 8 } })
    await editor(page).getByText('A', { exact: true }).waitFor()
    expect(await page.getByRole('region', { name: 'Camera keyframes' }).getByRole('button', { pressed: true }).textContent()).toContain('A')
    await page.getByText('Advanced — full-motion presets').click()
    const choice = page.getByRole('combobox', { name: 'Full-motion preset' })
    expect(await choice.inputValue()).toBe('custom')
    expect((await choice.locator('option').allTextContents())[0]).toBe('Custom keyframes')
    await choice.selectOption({ label: 'Ken Burns' })
    const device = await saved('select', (d) => d.cameraPresetId !== 'custom')
    expect(device.cameraPresetId).toBe('ken-burns')
    expect(device.cameraKeyframes.length).toBeGreaterThan(0)
    expect(await choice.locator('option').first().textContent()).not.toBe('Custom keyframes')
  })

  it('brings a move picked on the timeline into view; Delete removes a move only when the user picked it', async () => {
    const moves = [segment({ id: 'a', label: 'A', startFrame: 0, durationInFrames: 90 }), segment({ id: 'b', label: 'B', startFrame: 400, durationInFrames: 100 })]
    const page = await openEditor(laptopProject('pick', { cameraPresetId: 'custom', cameraSegments: moves }))
    const stored = () => readProject(env.host.dataDir, 'pick').layers
    await editor(page).getByText('A', { exact: true }).waitFor()
    const inspector = page.getByRole('complementary', { name: 'Inspector', exact: true })
    await inspector.locator('.overflow-y-auto').evaluate((el) => el.scrollTo(0, 0))
    await page.getByRole('button', { name: 'B segment' }).click()
    await editor(page).getByText('B', { exact: true }).waitFor()
    await expect
      .poll(async () => {
        const [box, pane] = [(await editor(page).boundingBox())!, (await inspector.boundingBox())!]
        return box.y >= pane.y && box.y < pane.y + pane.height
      })
      .toBe(true)
    await page.keyboard.press('Delete')
    await expect.poll(() => (stored().find((l) => l.id === 'dev') as DeviceLayer).cameraSegments.map((s) => s.id), { timeout: 10_000 }).toEqual(['a'])

    // the move under the playhead is chosen for the user, so Delete acts on the selected device
    await page.keyboard.press('Home')
    await editor(page).getByText('A', { exact: true }).waitFor()
    await page.keyboard.press('Delete')
    await expect.poll(() => stored().some((l) => l.id === 'dev'), { timeout: 10_000 }).toBe(false)
  })
})
