// The timeline driven as a user drives it, on projects written into the test host's data folder.
import { writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startE2e, type E2eEnv } from '../harness'
import { newDeviceLayer, newVideoLayer } from '../../web/model/layerDefaults'
import { CAMERA_SEGMENT_PRESETS } from '../../web/model/presets/cameraPresets'
import { BACKGROUND_PRESETS } from '../../web/model/presets/libraryBackgrounds'
import type { Asset } from '../../web/model/records'
import type { Project } from '../../web/model/project'
import { drag, openEditor as open, text, timelineProject, untilSaved } from './timelineFixtures'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const until = (id: string, check: (p: Project) => boolean) => untilSaved(env.host.dataDir, id, check)
const project = timelineProject
const openEditor = async (p: Project) => (await open(env.browser, env.host.dataDir, env.host.url, p)).page

const ASSET_MIME = 'application/x-vellorand-asset'
const CAMERA_MIME = 'application/x-vellorand-camera-preset'
const BG_MIME = 'application/x-vellorand-bg-preset'

/** The client x of `frame` at 2/3 px per frame with the rows scrolled to the start. */
async function frameX(page: Page, frame: number) {
  const tracks = (await page.getByRole('region', { name: 'Timeline tracks' }).boundingBox())!
  return { x: tracks.x + 168 + (frame * 2) / 3, y: tracks.y + 60 }
}

/** Fires a library drag over the tracks at `frame` as the panels' drag sources fill it; drops it when asked. */
async function libraryDrag(page: Page, frame: number, data: Record<string, string>, drop: boolean): Promise<void> {
  const at = await frameX(page, frame)
  return page.evaluate(
    ({ data, x, y, drop }) => {
      const transfer = new DataTransfer()
      for (const [type, value] of Object.entries(data)) transfer.setData(type, value)
      const target = document.elementFromPoint(x, y)!
      const fire = (type: string) => target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, clientX: x, clientY: y, bubbles: true, cancelable: true }))
      fire('dragenter')
      fire('dragover')
      if (drop) fire('drop')
    },
    { data, ...at, drop },
  )
}

function storeAssets(projectId: string, assets: Asset[]) {
  writeFileSync(join(env.host.dataDir, 'projects', projectId, 'assets.json'), JSON.stringify(assets))
}

describe('timeline', () => {
  it('moves a clip so that its start snaps to another clip’s end, and Alt places it exactly', async () => {
    const page = await openEditor(project('snap', [text('A', 0, 100), text('B', 200, 60)]))
    const bar = (await page.getByRole('button', { name: 'B clip' }).boundingBox())!
    const y = bar.y + bar.height / 2
    // 91 frames from 0 is 9 frames away from A's end at 100: within 6 px at 2/3 px per frame
    await drag(page, { x: bar.x + 20, y }, { x: bar.x + 20 - (200 - 91) * (2 / 3), y })
    expect((await until('snap', (p) => p.layers[1].startFrame === 100)).layers[1]).toMatchObject({ startFrame: 100, durationInFrames: 60 })

    const moved = (await page.getByRole('button', { name: 'B clip' }).boundingBox())!
    await drag(page, { x: moved.x + 20, y }, { x: moved.x + 20 + 6, y }, { alt: true })
    expect((await until('snap', (p) => p.layers[1].startFrame === 109)).layers[1].startFrame).toBe(109)
  })

  it('trims a video’s left end with its media offset following, and keeps the right end', async () => {
    const clip = { ...newVideoLayer({ id: 'v', assetId: 'none', name: 'v', durationInFrames: 300 }), startFrame: 150, trimStartFrame: 0 }
    const page = await openEditor(project('trim', [clip]))
    const bar = (await page.getByRole('button', { name: 'v clip' }).boundingBox())!
    const y = bar.y + bar.height / 2
    await drag(page, { x: bar.x + 2, y }, { x: bar.x + 2 + 40, y }, { alt: true })
    const p = await until('trim', (q) => q.layers[0].startFrame === 210)
    expect(p.layers[0]).toMatchObject({ startFrame: 210, durationInFrames: 240, trimStartFrame: 60 })
  })

  it('reorders rows by dragging a header and zooms around the pointer with Ctrl+wheel', async () => {
    const page = await openEditor(project('order', [text('A', 0, 60), text('B', 0, 60), text('C', 0, 60)]))
    const header = async (id: string) => (await page.locator(`[data-layer-row="${id}"] > div`).first().boundingBox())!
    const c = await header('C')
    const a = await header('A')
    await drag(page, { x: c.x + 80, y: c.y + c.height / 2 }, { x: a.x + 80, y: a.y + 4 })
    expect((await until('order', (p) => p.layers[0].id === 'C')).layers.map((l) => l.id)).toEqual(['C', 'A', 'B'])
    await page.screenshot({ path: '/tmp/timeline-rows.png' })

    const tracks = (await page.getByRole('region', { name: 'Timeline tracks' }).boundingBox())!
    await page.mouse.move(tracks.x + 168 + 200, tracks.y + 60)
    await page.keyboard.down('Control')
    await page.mouse.wheel(0, -100)
    await page.keyboard.up('Control')
    expect((await until('order', (p) => p.ui.timelineZoom !== 1)).ui.timelineZoom).toBeCloseTo(1.1)
    // the page itself did not zoom
    expect(await page.evaluate(() => window.visualViewport?.scale ?? 1)).toBe(1)
  })

  it('keeps the transport bar whole at the window’s minimum size, its zoom folded into a menu', async () => {
    const page = await openEditor({ ...project('narrow', [text('A', 0, 120)]), selectedLayerId: 'A' })
    await page.setViewportSize({ width: 960, height: 640 })
    const timecode = page.getByTestId('timecode')
    await expect.poll(() => timecode.evaluate((el) => el.getBoundingClientRect().height)).toBeGreaterThan(20) // two lines
    // every character of the read-out is drawn: nothing overflows it, nor it the bar
    const fits = await timecode.evaluate((el) => {
      const box = el.getBoundingClientRect()
      const bar = el.parentElement!.getBoundingClientRect()
      return [...el.children].every((line) => line.scrollWidth <= line.clientWidth + 0.5) && box.left >= bar.left && box.right <= bar.right
    })
    expect(fits).toBe(true)
    expect(await timecode.textContent()).toBe('0:01.00 / 0:10.00 · 60fps')
    const hide = (await page.getByRole('button', { name: 'Hide timeline (Ctrl+3)' }).boundingBox())!
    const bar = (await timecode.evaluate((el) => el.parentElement!.getBoundingClientRect().toJSON())) as DOMRect
    expect(hide.x + hide.width).toBeLessThanOrEqual(Math.min(960, bar.right))
    expect(await page.getByRole('button', { name: 'Zoom in (Alt-scroll)' }).count()).toBe(0)
    await page.screenshot({ path: '/tmp/timeline-narrow.png' })

    // the folded controls still work
    await page.getByRole('button', { name: 'More timeline controls' }).click()
    await page.getByRole('menuitem', { name: 'Zoom in' }).click()
    expect((await until('narrow', (p) => p.ui.timelineZoom !== 1)).ui.timelineZoom).toBeCloseTo(1.5)
    await page.getByRole('button', { name: 'More timeline controls' }).click()
    await page.getByRole('menuitem', { name: 'Set video end at playhead' }).click()
    expect((await until('narrow', (p) => p.durationInFrames !== 600)).durationInFrames).toBe(60)

    // wide again, the bar is whole on one line
    await page.setViewportSize({ width: 1400, height: 900 })
    await page.getByRole('button', { name: 'Zoom in (Alt-scroll)' }).waitFor()
    expect(await page.getByRole('button', { name: 'More timeline controls' }).count()).toBe(0)
  })

  it('opens the shortcuts dialog with "?" and lists the commands with Ctrl', async () => {
    const page = await openEditor(project('keys', []))
    await page.keyboard.press('Shift+?')
    const dialog = page.getByRole('dialog', { name: 'Keyboard shortcuts' })
    await dialog.waitFor()
    expect(await dialog.getByRole('listitem').count()).toBe(33)
    expect(await dialog.getByRole('region').count()).toBe(5)
    expect(await dialog.getByText('Ctrl', { exact: true }).count()).toBeGreaterThan(0)
    await page.screenshot({ path: '/tmp/timeline-shortcuts.png' })
    await page.keyboard.press('Escape')
    await dialog.waitFor({ state: 'hidden' })
  })

  it('drops a camera move, a background preset and an asset at the marker’s frame', async () => {
    const device = { ...newDeviceLayer({ id: 'D', mockup: 'iphone-15', projectDurationInFrames: 480 }), startFrame: 120 }
    const p = project('drops', [device])
    const page = await openEditor(p)
    const marker = (label: string) => page.getByText(label, { exact: true })

    // a camera move lands at its project frame, stored relative to the device
    const camera = CAMERA_SEGMENT_PRESETS[0]
    await libraryDrag(page, 300, { [CAMERA_MIME]: camera.id, 'text/plain': camera.name }, false)
    await marker('+ Camera move 0:05.00').waitFor()
    await page.screenshot({ path: '/tmp/timeline-drop-marker.png' })
    await libraryDrag(page, 300, { [CAMERA_MIME]: camera.id, 'text/plain': camera.name }, true)
    await marker('+ Camera move 0:05.00').waitFor({ state: 'detached' })
    const withSegment = await until('drops', (q) => (q.layers[0] as typeof device).cameraSegments.length === 1)
    expect((withSegment.layers[0] as typeof device).cameraSegments[0].startFrame).toBe(180)

    const preset = BACKGROUND_PRESETS.find((b) => b.background)!
    await libraryDrag(page, 60, { [BG_MIME]: preset.id, 'text/plain': preset.name }, false)
    await marker('+ Background segment 0:01.00').waitFor()
    await libraryDrag(page, 60, { [BG_MIME]: preset.id, 'text/plain': preset.name }, true)
    expect((await until('drops', (q) => q.backgroundSegments.length === 1)).backgroundSegments[0]).toMatchObject({ startFrame: 60, durationInFrames: 120, label: preset.name })

    // a 10 s clip dropped near the end lengthens the project to hold it
    storeAssets('drops', [{ id: 'song', projectId: 'drops', kind: 'audio', name: 'song.wav', mimeType: 'audio/wav', ext: 'wav', durationSec: 10, createdAt: 1 }])
    const payload = { [ASSET_MIME]: JSON.stringify({ assetId: 'song', kind: 'audio' }), 'text/plain': 'song.wav' }
    await libraryDrag(page, 498, payload, false)
    await marker('+ Layer 0:08.30').waitFor()
    await libraryDrag(page, 498, payload, true)
    const withAudio = await until('drops', (q) => q.layers.length === 2)
    expect(withAudio.durationInFrames).toBe(1098)
    expect(withAudio.layers[1]).toMatchObject({ type: 'audio', startFrame: 498, durationInFrames: 600 })
    expect(withAudio.selectedLayerId).toBe(withAudio.layers[1].id)

    // plain text is no library drag: no ring, no marker
    await libraryDrag(page, 100, { 'text/plain': 'hello' }, false)
    expect(await page.getByText(/^\+ (Layer|Camera move|Background segment) /).count()).toBe(0)
    expect(await page.locator('[aria-label="Timeline tracks"].ring-2').count()).toBe(0)
  })

  it('draws only the rows near the viewport of a long project, placed, dragged and reordered as if all were drawn', async () => {
    const ids = Array.from({ length: 80 }, (_, i) => `L${i}`)
    const page = await openEditor(project('long', ids.map((id, i) => text(id, (i * 7) % 300, 60))))
    const region = page.getByRole('region', { name: 'Timeline tracks' })
    const rowsInPage = () => page.locator('[data-layer-row]').count()
    expect(await rowsInPage()).toBeLessThan(30)
    // the scroll range is that of all 80 rows of 44 px under the 28 px ruler
    expect(await region.evaluate((el) => el.querySelector<HTMLElement>('[data-rows]')!.offsetHeight)).toBe(80 * 44)

    // scrolled to the end, the last rows are drawn where the full list would have them
    await region.evaluate((el) => (el.scrollTop = el.scrollHeight))
    await page.locator('[data-layer-row="L79"]').waitFor()
    expect(await rowsInPage()).toBeLessThan(30)
    expect(await page.locator('[data-layer-row="L0"]').count()).toBe(0)
    const topOf = (id: string) => page.locator(`[data-layer-row="${id}"]`).evaluate((el) => el.getBoundingClientRect().top - el.parentElement!.getBoundingClientRect().top)
    expect(await topOf('L79')).toBe(79 * 44)
    expect(await topOf('L70')).toBe(70 * 44)

    // a bar far down the list drags as any other
    const bar = (await page.getByRole('button', { name: 'L75 clip' }).boundingBox())!
    await drag(page, { x: bar.x + 10, y: bar.y + bar.height / 2 }, { x: bar.x + 10 + 40, y: bar.y + bar.height / 2 }, { alt: true })
    // the autosave may write a step of the drag on the way: wait for where it ends
    const end = ((75 * 7) % 300) + 60
    expect((await until('long', (p) => p.layers[75].startFrame === end)).layers[75].startFrame).toBe(end)

    // and a header dragged between drawn rows reorders the project
    const header = async (id: string) => (await page.locator(`[data-layer-row="${id}"] > div`).first().boundingBox())!
    const from = await header('L78')
    const to = await header('L72')
    await drag(page, { x: from.x + 80, y: from.y + from.height / 2 }, { x: to.x + 80, y: to.y + 4 })
    const order = (await until('long', (p) => p.layers[72].id === 'L78')).layers.map((l) => l.id)
    expect(order.slice(70)).toEqual(['L70', 'L71', 'L78', 'L72', 'L73', 'L74', 'L75', 'L76', 'L77', 'L79'])

    // back at the top, the first rows return
    await region.evaluate((el) => (el.scrollTop = 0))
    await page.locator('[data-layer-row="L0"]').waitFor()
    expect(await page.locator('[data-layer-row="L79"]').count()).toBe(0)
  })

  it('the layers panel of a long project draws only the rows near its viewport and reorders far down the list', async () => {
    const ids = Array.from({ length: 80 }, (_, i) => `L${i}`)
    const page = await openEditor(project('long-tree', ids.map((id) => text(id, 0, 60))))
    const tree = page.getByRole('tree', { name: 'Layers' })
    const item = (id: string) => tree.getByRole('treeitem', { name: id, exact: true })
    await item('L79').waitFor()
    expect(await tree.getByRole('treeitem').count()).toBeLessThan(50)
    // front-most first: the back-most layer is the last row
    await tree.evaluate((el) => (el.parentElement!.scrollTop = el.parentElement!.scrollHeight))
    await item('L0').waitFor()
    expect(await item('L79').count()).toBe(0)

    const grip = (await item('L0').getByLabel('Drag to reorder').boundingBox())!
    const target = (await item('L5').boundingBox())!
    const x = grip.x + grip.width / 2
    await drag(page, { x, y: grip.y + grip.height / 2 }, { x, y: target.y + target.height / 2 })
    const saved = await until('long-tree', (p) => p.layers[0].id !== 'L0')
    expect(saved.layers.slice(0, 7).map((l) => l.id)).toEqual(['L1', 'L2', 'L3', 'L4', 'L5', 'L0', 'L6'])
  })

  it('resizes a row with its grip within 28 and 160 pixels', async () => {
    const page = await openEditor(project('grip', [text('A', 0, 120)]))
    const grip = page.locator('[data-layer-row="A"] [role="separator"]')
    const box = async () => (await grip.boundingBox())!
    let g = await box()
    await drag(page, { x: g.x + 300, y: g.y + 2 }, { x: g.x + 300, y: g.y + 2 + 40 })
    expect((await until('grip', (q) => q.layers[0].rowHeight === 84)).layers[0].rowHeight).toBe(84)
    await expect.poll(async () => (await page.locator('[data-layer-row="A"]').boundingBox())!.height).toBe(84)
    g = await box()
    await drag(page, { x: g.x + 300, y: g.y + 2 }, { x: g.x + 300, y: g.y + 2 + 500 })
    expect((await until('grip', (q) => q.layers[0].rowHeight === 160)).layers[0].rowHeight).toBe(160)
    g = await box()
    await drag(page, { x: g.x + 300, y: g.y + 2 }, { x: g.x + 300, y: g.y + 2 - 400 })
    expect((await until('grip', (q) => q.layers[0].rowHeight === 28)).layers[0].rowHeight).toBe(28)
  })

  it('attaches a text and a video to a device by dragging their headers onto its row', async () => {
    const clip = { ...newVideoLayer({ id: 'V', assetId: 'none', name: 'V', durationInFrames: 120 }), parentLayerId: 'D' }
    const device = newDeviceLayer({ id: 'D', mockup: 'iphone-15', video: { id: 'V', durationInFrames: 120 } })
    const loose = { ...newVideoLayer({ id: 'W', assetId: 'none', name: 'W', durationInFrames: 60 }), startFrame: 300 }
    const page = await openEditor(project('attach', [clip, device, text('T', 0, 60), loose]))
    const header = async (id: string) => (await page.locator(`[data-layer-row="${id}"] > div`).first().boundingBox())!
    const centre = (b: { x: number; y: number; width: number; height: number }) => ({ x: b.x + 120, y: b.y + b.height / 2 })

    await drag(page, centre(await header('T')), centre(await header('D')))
    expect((await until('attach', (q) => q.layers[2].parentLayerId === 'D')).layers[2].parentLayerId).toBe('D')

    // the device row is ringed while a layer hovers over it
    const from = centre(await header('W'))
    const to = centre(await header('D'))
    await page.mouse.move(from.x, from.y)
    await page.mouse.down()
    for (let i = 1; i <= 10; i++) await page.mouse.move(from.x, from.y + ((to.y - from.y) * i) / 10)
    await expect.poll(() => page.locator('[data-layer-row="D"].ring-blue-500').count()).toBe(1)
    await page.screenshot({ path: '/tmp/timeline-attach.png' })
    await page.mouse.up()
    // a video joins the device's clip list, not only its children
    const attached = await until('attach', (q) => (q.layers[1] as typeof device).videoLayerIds.includes('W'))
    expect((attached.layers[1] as typeof device).videoLayerIds).toEqual(['V', 'W'])
    await page.getByText('Videos · 2').waitFor()
  })
})
