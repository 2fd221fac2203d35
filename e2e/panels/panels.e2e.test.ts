// The editor's left panel and the background panel against the test host: real projects in a
// temporary data folder, driven by roles, labels and visible texts.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { dirname, join } from 'node:path'
import { strToU8, zipSync } from 'fflate'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { newDeviceLayer, newTextLayer, newVideoLayer } from '../../web/model/layerDefaults'
import type { Layer } from '../../web/model/project'
import type { Asset } from '../../web/model/records'
import { dropFiles, makeMedia, readJson, readProject, squareProject, storeProject } from '../editor/editorFixtures'

let env: E2eEnv
let media: ReturnType<typeof makeMedia>
/** A 1 s clip whose left half is red and right half blue. */
let twoColours: string

beforeAll(async () => {
  env = await startE2e()
  media = makeMedia()
  twoColours = join(mkdtempSync(join(tmpdir(), 'vellorand-panels-')), 'halves.webm')
  const colour = (c: string) => ['-f', 'lavfi', '-i', `color=c=${c}:s=32x64:d=1:r=30`]
  execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', ...colour('red'), ...colour('blue'), '-filter_complex', 'hstack', '-c:v', 'libvpx', '-b:v', '1M', '-pix_fmt', 'yuv420p', twoColours])
}, 60_000)
afterAll(async () => {
  await env?.close()
  media?.remove()
  if (twoColours) rmSync(dirname(twoColours), { recursive: true, force: true })
})

async function openEditor(projectId: string) {
  const tracked = await newTrackedPage(env.browser, env.host.url)
  await tracked.page.setViewportSize({ width: 1600, height: 1100 })
  await tracked.page.goto(`/editor/${projectId}`)
  await tracked.page.getByRole('tree', { name: 'Layers' }).waitFor()
  return tracked
}

const onDisk = (id: string) => readProject(env.host.dataDir, id)
const text = (id: string, name = id): Layer => ({ ...newTextLayer({ id, fps: 30 }), name })
const treeNames = (page: Page) => page.getByRole('tree', { name: 'Layers' }).getByRole('treeitem').evaluateAll((rows) => rows.map((r) => r.getAttribute('aria-label') ?? r.textContent?.trim()))
async function eventually<T>(read: () => T, expected: T) {
  await expect.poll(read, { timeout: 5000 }).toEqual(expected)
}

async function dragGrip(page: Page, name: string, to: { x: number; y: number }) {
  const grip = page.getByRole('treeitem', { name, exact: true }).getByLabel('Drag to reorder')
  const box = (await grip.boundingBox())!
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
  await page.mouse.down()
  await page.mouse.move(to.x, to.y, { steps: 6 })
  await page.mouse.up()
}

describe('layers panel', () => {
  it('shows the front-most layer first and drags a root above another', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Order', [text('A'), text('B'), text('C')]))
    const { page, context, errors } = await openEditor(p.id)
    expect(await treeNames(page)).toEqual(['Background', 'C', 'B', 'A'])
    const c = (await page.getByRole('treeitem', { name: 'C', exact: true }).boundingBox())!
    await dragGrip(page, 'A', { x: c.x + 40, y: c.y + 2 })
    await eventually(() => onDisk(p.id).layers.map((l) => l.id), ['B', 'C', 'A'])
    expect(await treeNames(page)).toEqual(['Background', 'A', 'C', 'B'])
    expect(errors).toEqual([])
    await context.close()
  })

  it('attaches a dragged clip to a device row, and only reorders a text dropped there', async () => {
    const device = { ...newDeviceLayer({ id: 'D', mockup: 'iphone-15', projectDurationInFrames: 300 }), name: 'Phone' }
    const clip = { ...newVideoLayer({ id: 'V', assetId: 'missing', name: 'Clip', durationInFrames: 30 }) }
    const p = storeProject(env.host.dataDir, squareProject('Attach', [device, clip, text('T', 'Title')]))
    const { page, context } = await openEditor(p.id)
    const phone = (await page.getByRole('treeitem', { name: 'Phone', exact: true }).boundingBox())!
    await dragGrip(page, 'Title', { x: phone.x + 60, y: phone.y + phone.height / 2 })
    await eventually(() => onDisk(p.id).layers.map((l) => l.id), ['D', 'T', 'V'])
    const phoneNow = (await page.getByRole('treeitem', { name: 'Phone', exact: true }).boundingBox())!
    await dragGrip(page, 'Clip', { x: phoneNow.x + 60, y: phoneNow.y + phoneNow.height / 2 })
    await eventually(() => (onDisk(p.id).layers.find((l) => l.id === 'D') as { videoLayerIds: string[] }).videoLayerIds, ['V'])
    // the clip now sits under its device
    expect(await page.getByRole('treeitem', { name: 'Clip', exact: true }).getAttribute('data-root-layer')).toBeNull()
    await context.close()
  })

  it('filters by dimming, renames, locks and hides', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Edit', [text('a', 'Logo sting'), text('b', 'Caption')]))
    const { page, context } = await openEditor(p.id)
    await page.getByRole('button', { name: 'Search layers (Ctrl+F)' }).click()
    await page.getByLabel('Filter layers').fill('LOGO')
    const opacity = (name: string) => page.getByRole('treeitem', { name, exact: true }).evaluate((el) => getComputedStyle(el).opacity)
    expect([await opacity('Logo sting'), await opacity('Caption')]).toEqual(['1', '0.3'])
    await page.getByLabel('Filter layers').press('Escape')
    await expect.poll(() => page.getByLabel('Filter layers').count()).toBe(0)

    await page.getByRole('treeitem', { name: 'Caption', exact: true }).getByText('Caption').dblclick()
    await page.getByLabel('Layer name').fill('  Subtitle  ')
    await page.getByLabel('Layer name').press('Enter')
    await eventually(() => onDisk(p.id).layers[1].name, 'Subtitle')

    const row = page.getByRole('treeitem', { name: 'Subtitle', exact: true })
    await row.hover()
    await row.getByRole('button', { name: 'Lock layer' }).click()
    await row.getByRole('button', { name: 'Unlock layer' }).waitFor()
    expect(await row.getByRole('button', { name: 'Duplicate (Ctrl+D)' }).count()).toBe(0)
    expect(await row.getByRole('button', { name: 'Delete layer' }).isDisabled()).toBe(true)
    await row.getByRole('button', { name: 'Hide layer (H)' }).click()
    await eventually(() => onDisk(p.id).layers[1], expect.objectContaining({ locked: true, hidden: true }))
    await context.close()
  })
})

describe('layers column', () => {
  it('collapses to a 32 px strip whose button brings the panel back with its filter', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Strip', [text('A')]))
    const { page, context } = await openEditor(p.id)
    await page.getByRole('button', { name: 'Search layers (Ctrl+F)' }).click()
    await page.getByLabel('Filter layers').fill('intro')
    await page.getByRole('button', { name: 'Hide layers panel (Ctrl+1)' }).click()
    const show = page.getByRole('button', { name: 'Show layers panel (Ctrl+1)' })
    await show.waitFor()
    expect(await page.getByRole('tree', { name: 'Layers' }).count()).toBe(0)
    expect((await page.getByRole('complementary', { name: 'Layers panel' }).boundingBox())?.width).toBeCloseTo(32 + 1, 0)
    await eventually(() => onDisk(p.id).ui.sidebarCollapsed, true)
    await show.click()
    await page.getByRole('tree', { name: 'Layers' }).waitFor()
    expect(await page.getByLabel('Filter layers').inputValue()).toBe('intro')
    await eventually(() => onDisk(p.id).ui.sidebarCollapsed, false)

    // Ctrl+F on the strip opens the panel and selects the filter's text for typing over
    await page.getByRole('button', { name: 'Hide layers panel (Ctrl+1)' }).click()
    await show.waitFor()
    await page.keyboard.press('Control+F')
    await page.getByRole('tree', { name: 'Layers' }).waitFor()
    await expect
      .poll(() => page.getByLabel('Filter layers').evaluate((el: HTMLInputElement) => el === document.activeElement && el.value.slice(el.selectionStart!, el.selectionEnd!)))
      .toBe('intro')
    await context.close()
  })
})

describe('add-element menu', () => {
  it('pulses in an empty project until opened, adds text, and offers no recording in a browser', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Empty'))
    const { page, context } = await openEditor(p.id)
    await page.evaluate(() => localStorage.removeItem('vellorand.onceTips.v1'))
    await page.reload()
    const add = page.getByRole('button', { name: 'Add', exact: true })
    await page.getByText('No layers yet.').waitFor()
    expect(await add.getAttribute('data-pulsing')).toBe('true')
    await add.click()
    expect(await page.getByRole('menuitem', { name: 'Screen recording…' }).getAttribute('aria-disabled')).toBe('true')
    await page.getByRole('menuitem', { name: 'Text' }).click()
    await eventually(() => onDisk(p.id).layers.map((l) => l.type), ['text'])
    expect(await add.getAttribute('data-pulsing')).toBeNull()
    expect(await page.evaluate(() => localStorage.getItem('vellorand.onceTips.v1'))).toBe('{"add-menu-first":true}')
    await context.close()
  })

  it('imports Lottie files through the library: archive, not an animation, unreadable', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Lottie'))
    const dir = tmpdir()
    const good = join(dir, 'wave.lottie')
    writeFileSync(good, zipSync({ 'manifest.json': strToU8('{"animations":[{"id":"main"}]}'), 'animations/main.json': strToU8('{"v":"5","fr":30,"ip":0,"op":30,"w":10,"h":10,"layers":[]}') }))
    const notAnim = join(dir, 'plain.json')
    writeFileSync(notAnim, '{"hello":1}')
    const images = join(dir, 'images.lottie')
    writeFileSync(images, zipSync({ 'images/a.png': new Uint8Array([1, 2]) }))
    const { page, context } = await openEditor(p.id)
    const alerts: string[] = []
    page.on('dialog', (d) => {
      alerts.push(d.message())
      void d.dismiss()
    })
    for (const file of [good, notAnim, images]) {
      await page.getByRole('button', { name: 'Add', exact: true }).click()
      await page.getByRole('menuitem', { name: 'Lottie…' }).click()
      await page.getByText('Lottie animations').waitFor()
      const chooser = page.waitForEvent('filechooser')
      await page.getByRole('button', { name: 'Import .json / .lottie…' }).click()
      await (await chooser).setFiles(file)
    }
    await eventually(() => alerts, ['That file does not look like a Lottie animation.', 'Could not read that Lottie file.'])
    const layers = onDisk(p.id).layers
    expect(layers.map((l) => [l.type, l.name])).toEqual([['lottie', 'wave']])
    await context.close()
  })
})

describe('media panel', () => {
  it('asks before a tile deletes its file; cancel keeps it, confirm removes it', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Media'))
    const { page, context } = await openEditor(p.id)
    await dropFiles(page, 'section[aria-label="Media"]', [{ path: media.red, name: 'red.webm', type: 'video/webm' }])
    const tile = page.getByRole('region', { name: 'Media' }).getByRole('button', { name: /^red/ })
    await tile.waitFor()
    await tile.hover()
    await tile.getByRole('button', { name: 'Delete asset' }).click()
    await page.getByRole('alertdialog').getByText(/^Delete "red(\.webm)?"\? This cannot be undone\.$/).waitFor()
    await page.getByRole('button', { name: 'Cancel' }).click()
    await tile.hover()
    await tile.getByRole('button', { name: 'Delete asset' }).click()
    await page.getByRole('button', { name: 'Delete', exact: true }).click()
    await tile.waitFor({ state: 'detached' })
    await page.getByText('Drop files here, or click + to add. Drag a tile to the timeline.').waitFor()
    await context.close()
  })
})

describe('media tile', () => {
  it('plays its clip after the pointer rests 150 ms, one tile at a time, and rewinds on leaving', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Hover'))
    const { page, context } = await openEditor(p.id)
    await dropFiles(page, 'section[aria-label="Media"]', [
      { path: media.red, name: 'first.webm', type: 'video/webm' },
      { path: media.red, name: 'second.webm', type: 'video/webm' },
    ])
    const panel = page.getByRole('region', { name: 'Media' })
    const tile = (name: string) => panel.getByRole('button', { name: new RegExp(`^${name}`) })
    await tile('first').waitFor()
    await tile('second').waitFor()
    const centre = async (name: string) => {
      const box = (await tile(name).boundingBox())!
      return [box.x + box.width / 2, box.y + box.height / 2] as const
    }
    const [first, second] = [await centre('first'), await centre('second')]
    const playing = () => panel.locator('video').evaluateAll((videos) => videos.filter((v) => !(v as HTMLVideoElement).paused).length)
    const clipOf = (name: string) => tile(name).locator('video').evaluate((v) => ({ paused: (v as HTMLVideoElement).paused, at: (v as HTMLVideoElement).currentTime }))

    // The page's timers run on a clock the test moves, so the 150 ms are counted exactly.
    await page.clock.install()
    await page.clock.pauseAt(Date.now() + 1000)
    await page.mouse.move(...first)
    await page.clock.runFor(149)
    expect(await playing()).toBe(0)
    await page.clock.runFor(1)
    expect((await clipOf('first')).paused).toBe(false)

    await page.mouse.move(...second)
    expect(await clipOf('first')).toEqual({ paused: true, at: 0 })
    await page.clock.runFor(150)
    expect((await clipOf('second')).paused).toBe(false)
    expect(await playing()).toBe(1)

    // leaving before the wait is over plays nothing
    await page.mouse.move(0, 0)
    await page.mouse.move(...first)
    await page.clock.runFor(100)
    await page.mouse.move(0, 0)
    await page.clock.runFor(500)
    expect(await playing()).toBe(0)
    await context.close()
  })
})

describe('background panel', () => {
  it('counts and filters presets, adds a 2 s segment at a playhead of 1.5 s, and loads only thumbnails in view', async () => {
    // a layer, so the preview has a player whose playhead the keys move
    const p = storeProject(env.host.dataDir, squareProject('Backdrop', [text('Title')]))
    const { page, context } = await openEditor(p.id)
    const photos: string[] = []
    page.on('request', (r) => {
      const path = new URL(r.url()).pathname
      if (path.startsWith('/backgrounds/')) photos.push(path)
    })
    await page.getByRole('treeitem', { name: 'Background', exact: true }).click()
    const picker = page.getByRole('region', { name: 'Background presets' })
    await picker.waitFor()
    const chips = () => picker.getByRole('group', { name: 'Preset kind' }).getByRole('button').allTextContents()
    expect(await chips()).toEqual(['All 149', 'Static 12', 'Library 134', 'Dynamic 3'])
    // the cards on screen at first carry no photo, so nothing is fetched yet
    await page.waitForLoadState('networkidle')
    expect(photos).toEqual([])

    await picker.getByRole('button', { name: 'Library 134' }).click()
    await expect.poll(() => photos.length).toBeGreaterThan(0)
    await page.waitForLoadState('networkidle')
    const cardsOnScreen = await picker.locator('button[draggable="true"]').evaluateAll(
      (cards) => cards.filter((c) => { const r = c.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight && r.width > 0 }).length,
    )
    expect(photos.every((path) => path.includes('/_thumbs/'))).toBe(true)
    expect(photos.length).toBeLessThanOrEqual(cardsOnScreen)
    await picker.getByRole('button', { name: 'Space' }).click()
    expect(await picker.getByLabel('Shown presets').textContent()).toBe('2 / 149')
    expect(await chips()).toEqual(['All 149', 'Static 12', 'Library 134', 'Dynamic 3'])
    await picker.getByLabel('Search backgrounds').fill('zzz')
    await picker.getByText('No match.').waitFor()

    // a dynamic preset the project cannot serve adds nothing
    await picker.getByRole('button', { name: 'All 149' }).click()
    await picker.getByLabel('Search backgrounds').fill('adaptive')
    await picker.getByRole('button', { name: /Adaptive/ }).first().click()
    await picker.getByLabel('Search backgrounds').fill('dark')
    // the playhead to frame 45 (1.5 s at 30 fps) with the keyboard
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur())
    for (const key of ['Shift+ArrowRight', 'Shift+ArrowRight', 'Shift+ArrowRight', 'Shift+ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight']) await page.keyboard.press(key)
    const segments = page.getByRole('region', { name: 'Background segments' })
    await segments.getByText('f 45', { exact: true }).waitFor()
    await picker.getByRole('button', { name: /^Dark/ }).first().click()
    // the new segment is selected, so the inspector turns to it
    const inspector = page.getByRole('complementary', { name: 'Inspector', exact: true })
    await inspector.getByRole('heading', { name: 'Background segment', exact: true }).waitFor()
    expect(await inspector.getByLabel('Start value', { exact: true }).inputValue()).toBe('1.50s')
    expect(await inspector.getByLabel('Length value', { exact: true }).inputValue()).toBe('2.00s')
    await eventually(() => onDisk(p.id).backgroundSegments.map((s) => [s.startFrame, s.durationInFrames, s.label]), [[45, 60, 'Dark']])
    await context.close()
  })

  it("builds the dynamic presets from the project's own media", async () => {
    const p = storeProject(env.host.dataDir, squareProject('Dynamic'))
    const { page, context } = await openEditor(p.id)
    await dropFiles(page, 'section[aria-label="Media"]', [{ path: twoColours, name: 'halves.webm', type: 'video/webm' }])
    await page.getByRole('region', { name: 'Media' }).getByRole('button', { name: /^halves/ }).waitFor()
    await page.getByRole('treeitem', { name: 'Background', exact: true }).click()
    const picker = page.getByRole('region', { name: 'Background presets' })
    await picker.getByRole('button', { name: 'Dynamic 3' }).click()
    const stored = () => onDisk(p.id).backgroundSegments.map((s) => s.label)
    // as a file imported before palettes were sampled: the adaptive preset samples and stores one
    const assetList = join(env.host.dataDir, 'projects', p.id, 'assets.json')
    const [asset] = (readJson(env.host.dataDir, 'projects', p.id, 'assets.json') as Asset[]).map(({ palette: _, ...a }) => a)
    writeFileSync(assetList, JSON.stringify([asset]))

    // no image in the project: the image preset adds nothing
    await picker.getByRole('button', { name: /Image BG/ }).click()
    await picker.getByRole('button', { name: /Video BG/ }).click()
    await eventually(stored, ['Video BG'])
    expect(onDisk(p.id).backgroundSegments[0].background).toEqual(
      expect.objectContaining({ kind: 'effect', effect: { kind: 'video-bg', assetId: asset.id, blur: 24 }, baseColor: '#000000', opacity: 1 }),
    )

    // the added segment took the inspector; the background row brings the picker back
    await page.getByRole('treeitem', { name: /Background/ }).first().click()
    await picker.getByRole('button', { name: 'Dynamic 3' }).click()
    await picker.getByRole('button', { name: /Adaptive/ }).click()
    await expect.poll(stored, { timeout: 15_000 }).toContain('Adaptive')
    const palette = (readJson(env.host.dataDir, 'projects', p.id, 'assets.json') as Asset[])[0].palette ?? []
    expect(palette.length).toBeGreaterThanOrEqual(2)
    await eventually(() => onDisk(p.id).backgroundSegments.find((s) => s.label === 'Adaptive')?.background, expect.objectContaining({ kind: 'gradient', angle: 135 }))
    const adaptive = onDisk(p.id).backgroundSegments.find((s) => s.label === 'Adaptive')!.background as { stops: { color: string }[] }
    expect(adaptive.stops.map((s) => s.color)).toEqual(palette)
    expect(stored().sort()).toEqual(['Adaptive', 'Video BG'])
    await context.close()
  })
})
