// The editor page against the test host: real projects in a temporary data folder, driven by
// roles, labels and visible texts.
import { existsSync, readFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { hanging, startStaticServer } from '../motion/staticServer'
import { MEDIA_PRELOAD_TIMEOUT_MS } from '../../web/editor/preview/useMediaPreload'
import { newLottieLayer, newTextCounter, newTextLayer, newVideoLayer } from '../../web/model/layerDefaults'
import { testDevice } from '../../web/model/testing/fixtures'
import { dropFiles, makeMedia, readJson, readProject, shape, squareProject, storeProject } from './editorFixtures'

let env: E2eEnv
let media: ReturnType<typeof makeMedia>

beforeAll(async () => {
  env = await startE2e()
  media = makeMedia()
}, 60_000)
afterAll(async () => {
  await env?.close()
  media?.remove()
})

async function openEditor(projectId: string, viewport = { width: 1600, height: 1300 }) {
  const tracked = await newTrackedPage(env.browser, env.host.url)
  await tracked.page.setViewportSize(viewport)
  // Every save state the header shows, from the first one on.
  await tracked.page.addInitScript(() => {
    const seen: string[] = ((window as any).__saveStates = [])
    new MutationObserver(() => {
      const s = document.querySelector('[data-status]')?.getAttribute('data-status')
      if (s && seen.at(-1) !== s) seen.push(s)
    }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-status'] })
  })
  await tracked.page.goto(`/editor/${projectId}`)
  return tracked
}

const saved = (page: Page) => page.getByRole('button', { name: /^Saved at / }).waitFor()
const onDisk = (id: string) => readProject(env.host.dataDir, id)
/** A stored shape layer by position. */
const shapeAt = (id: string, i: number) => onDisk(id).layers[i] as ReturnType<typeof shape>

describe('opening', () => {
  it('says when a project does not exist, links back, and writes nothing', async () => {
    const { page, context } = await openEditor('nope')
    await page.getByText('Project nope not found').waitFor()
    expect(await page.getByRole('link', { name: 'Back to projects' }).getAttribute('href')).toBe('/projects')
    expect(existsSync(join(env.host.dataDir, 'projects', 'nope'))).toBe(false)
    await context.close()
  })

  it('keeps the bytes of a document it repairs beside it before writing the repaired form', async () => {
    const p = squareProject('Damaged')
    const dir = join(env.host.dataDir, 'projects', p.id)
    const damaged = JSON.stringify({ ...p, backgroundSegments: { a: 1 } })
    storeProject(env.host.dataDir, p)
    writeFileSync(join(dir, 'project.json'), damaged)
    const { page, context } = await openEditor(p.id)
    await saved(page)
    expect(readFileSync(join(dir, 'project.original-1.json'), 'utf8')).toBe(damaged)
    expect(onDisk(p.id).backgroundSegments).toEqual([])
    await context.close()
  })

  it('shows its own error screen for a document it cannot draw, and writes nothing', async () => {
    const p = squareProject('Unshowable')
    const dir = join(env.host.dataDir, 'projects', p.id)
    storeProject(env.host.dataDir, p)
    const stored = JSON.stringify({ ...p, layers: [null] })
    writeFileSync(join(dir, 'project.json'), stored)
    const { page, context } = await newTrackedPage(env.browser, env.host.url)
    // page timers run on a clock the test can move on
    await page.clock.install()
    await page.goto(`/editor/${p.id}`)
    await page.getByRole('alert').getByText(/^This project cannot be shown: /).waitFor()
    // whatever timer was waiting has run out
    await page.clock.runFor(10_000)
    await page.getByRole('link', { name: 'Back to projects' }).click()
    await page.waitForURL('**/projects')
    await page.clock.runFor(10_000)
    expect(readFileSync(join(dir, 'project.json'), 'utf8')).toBe(stored)
    await context.close()
  })

  it('shows the workspace and saves the loaded project: unsaved, saving, saved', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Open me'))
    const { page, context, errors } = await openEditor(p.id)
    await page.getByRole('button', { name: 'Open me' }).waitFor()
    await saved(page)
    expect(await page.evaluate(() => (window as any).__saveStates)).toEqual(['pending', 'saving', 'saved'])
    for (const place of ['Layers panel', 'Inspector', 'Timeline']) await page.getByRole('complementary', { name: place, exact: true }).or(page.getByRole('region', { name: place, exact: true })).waitFor()
    // an empty project offers the drop area
    await page.getByText('Start with your app').waitFor()
    await page.getByText('Drop a screen recording, video, or image here.').waitFor()
    await page.getByText('Choose files').waitFor()
    expect(errors).toEqual([])
    await context.close()
  })
})

describe('leaving', () => {
  it('writes an edit still waiting for the autosave when the editor closes or another project opens', async () => {
    const a = storeProject(env.host.dataDir, squareProject('Leave A'))
    const b = storeProject(env.host.dataDir, squareProject('Leave B'))
    const { page, context } = await openEditor(a.id)
    await saved(page)
    const applyDuration = async (seconds: string) => {
      await page.getByRole('button', { name: 'Project settings' }).click()
      await page.getByLabel('Duration').fill(seconds)
      await page.getByRole('button', { name: 'Apply' }).click()
    }
    // out and straight back in: the project read on return already holds the edit
    await applyDuration('2')
    await page.getByRole('link', { name: 'Projects' }).click()
    await page.waitForURL('**/projects')
    await page.goBack()
    await saved(page)
    await page.getByRole('button', { name: 'Project settings' }).click()
    expect(await page.getByLabel('Duration').inputValue()).toBe('2')
    await page.keyboard.press('Escape')
    await expect.poll(() => onDisk(a.id).durationInFrames).toBe(60)

    await applyDuration('3')
    await page.evaluate((id) => {
      history.pushState({}, '', `/editor/${id}`)
      dispatchEvent(new PopStateEvent('popstate'))
    }, b.id)
    await page.getByRole('button', { name: 'Leave B' }).waitFor()
    await expect.poll(() => onDisk(a.id).durationInFrames).toBe(90)
    await context.close()
  })
})

describe('header', () => {
  it('renames on Enter or blur only with a new, non-blank name, and Escape keeps the old one', async () => {
    const p = storeProject(env.host.dataDir, squareProject('First'))
    const { page, context } = await openEditor(p.id)
    const field = page.getByRole('textbox', { name: 'Project name' })
    const rename = async (text: string, key: 'Enter' | 'Escape' | 'blur') => {
      await page.getByRole('button', { name: /^(First|Second|Third)$/ }).dblclick()
      await field.fill(text)
      if (key === 'blur') await page.getByRole('region', { name: 'Preview' }).click({ position: { x: 5, y: 5 } })
      else await field.press(key)
    }
    await rename('Nope', 'Escape')
    await rename('   ', 'Enter')
    await rename('First', 'Enter')
    await page.getByRole('button', { name: 'First' }).waitFor()
    await rename('Second', 'Enter')
    await page.getByRole('button', { name: 'Second' }).waitFor()
    await expect.poll(() => onDisk(p.id).name).toBe('Second')
    await rename('Third', 'blur')
    await expect.poll(() => onDisk(p.id).name).toBe('Third')
    await context.close()
  })

  it('applies settings: 12.3 s at 30 fps is 369 frames, a cleared width is 120; Ctrl+Z in a field leaves the project alone', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Settings'))
    const { page, context } = await openEditor(p.id)
    await saved(page)
    await page.getByRole('button', { name: 'Project settings' }).click()
    await page.getByRole('button', { name: 'Square', exact: true }).waitFor()
    expect(await page.getByRole('button', { name: 'Square', exact: true }).getAttribute('aria-pressed')).toBe('true')
    await page.getByLabel('Duration').fill('12.3')
    await page.getByRole('group', { name: 'Frames per second' }).getByRole('button', { name: '30' }).click()
    await page.getByRole('button', { name: 'Apply' }).click()
    await expect.poll(() => onDisk(p.id).durationInFrames).toBe(369)

    await page.getByRole('button', { name: 'Project settings' }).click()
    await page.getByLabel('Height').press('Control+z') // the field's own undo, not the project's
    await page.getByLabel('Width').fill('')
    expect(await page.getByRole('button', { name: 'Square', exact: true }).getAttribute('aria-pressed')).toBe('false')
    await page.getByRole('button', { name: 'Apply' }).click()
    await expect.poll(() => onDisk(p.id).resolution).toEqual({ width: 120, height: 1080 })
    expect(onDisk(p.id).durationInFrames).toBe(369)

    // outside a field Ctrl+Z takes the last step back, Ctrl+Shift+Z does it again
    await page.locator('body').press('Control+z')
    await expect.poll(() => onDisk(p.id).resolution).toEqual({ width: 1080, height: 1080 })
    await page.locator('body').press('Control+Shift+z')
    await expect.poll(() => onDisk(p.id).resolution).toEqual({ width: 120, height: 1080 })
    await context.close()
  })

  it('shows every format preset by its whole name', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Formats'))
    const { page, context } = await openEditor(p.id)
    await page.getByRole('button', { name: 'Project settings' }).click()
    const chips = page.getByRole('group', { name: 'App Store' }).or(page.getByRole('group', { name: 'X', exact: true })).getByRole('button')
    await chips.first().waitFor()
    const shown = await chips.evaluateAll((els) => els.map((el) => [el.textContent, el.scrollWidth <= el.clientWidth && el.scrollHeight <= el.clientHeight]))
    expect(shown).toEqual([
      ['X Landscape', true],
      ['X Square', true],
      ['App Store Portrait', true],
      ['App Store Landscape', true],
    ])
    await context.close()
  })

  it('sizes the panels with their handles within bounds', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Panels'))
    const { page, context } = await openEditor(p.id)
    await saved(page)
    const handles = page.getByRole('separator')
    const drag = async (i: number, dx: number, dy: number) => {
      const box = (await handles.nth(i).boundingBox())!
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
      await page.mouse.down()
      await page.mouse.move(box.x + box.width / 2 + dx, box.y + box.height / 2 + dy, { steps: 5 })
      await page.mouse.up()
    }
    await drag(0, 1000, 0) // layers panel, right edge
    await drag(1, 0, -100) // timeline, top edge
    await drag(2, -60, 0) // inspector, left edge
    await expect.poll(() => onDisk(p.id).ui).toMatchObject({ sidebarWidth: 480, timelineHeight: 388, inspectorWidth: 380 })
    await context.close()
  })
})

describe('saving keys', () => {
  it('Ctrl+S saves with the focus in any inspector field', async () => {
    const text = { ...newTextLayer({ id: 't1', fps: 30, text: 'Hello' }), name: 'Words', durationInFrames: 300, counter: newTextCounter(300) }
    const lottie = { ...newLottieLayer({ id: 'l1', fps: 30, src: '/lottie/trophy.json' }), name: 'Cup', durationInFrames: 300 }
    const device = { ...testDevice({ id: 'd1' }), name: 'Phone', durationInFrames: 300 }
    const p = storeProject(env.host.dataDir, { ...squareProject('Keys', [text, lottie, device]), selectedLayerId: 't1' })
    const { page, context, errors } = await openEditor(p.id)
    await saved(page)
    const inspector = page.getByRole('complementary', { name: 'Inspector', exact: true })
    const writes = () => page.evaluate(() => ((window as any).__saveStates as string[]).filter((s) => s === 'saving').length)
    const fields: [layer: string, label: string][] = [
      ['Words', 'Text'],
      ['Words', 'Size value'],
      ['Words', 'Color value'],
      ['Words', 'From'],
      ['Cup', 'Animation'],
      ['Cup', 'Source URL'],
      ['Cup', 'Speed value'],
      ['Phone', 'Search camera moves'],
    ]
    for (const [layer, label] of fields) {
      await page.getByRole('treeitem', { name: layer }).first().click()
      const field = inspector.getByLabel(label, { exact: true }).and(inspector.locator('input, textarea, select'))
      await field.focus()
      const before = await writes()
      await page.keyboard.press('Control+S')
      await page.waitForFunction((n) => {
        const states = (window as any).__saveStates as string[]
        return states.filter((s) => s === 'saving').length > n && states.at(-1) === 'saved'
      }, before)
      expect(await field.evaluate((el) => el === document.activeElement), label).toBe(true)
    }
    expect(errors).toEqual([])
    await context.close()
  })
})

describe('canvas', () => {
  it('moves a shape with snapping, Alt moves freely, handles resize, a locked layer stays put, Ctrl+Z undoes', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Canvas', [shape('s1', { x: 100, y: 40 }), shape('s2', { x: -300, y: 300, locked: true, name: 'Pinned' })]))
    const { page, context, errors } = await openEditor(p.id)
    await saved(page)
    const frame = (await page.locator('[data-preview-frame]').boundingBox())!
    const s = frame.width / 1080
    const centre = { x: frame.x + frame.width / 2, y: frame.y + frame.height / 2 }
    const at = (x: number, y: number) => ({ x: centre.x + x * s, y: centre.y + y * s })

    // within a few composition pixels of the centre: snaps to 0, guides and "Centered" while dragging
    let from = at(100, 40)
    await page.mouse.move(from.x, from.y)
    await page.mouse.down()
    await page.mouse.move(centre.x + 3 * s, centre.y - 2 * s, { steps: 6 })
    await page.locator('[data-guide="vertical"]').waitFor()
    await page.locator('[data-guide="horizontal"]').waitFor()
    await page.getByText('Centered').waitFor()
    await page.mouse.up()
    await expect.poll(() => onDisk(p.id).layers[0]).toMatchObject({ x: 0, y: 0 })
    expect(await page.locator('[data-guide]').count()).toBe(0)

    // with Alt held: no snapping, no guide
    await page.keyboard.down('Alt')
    await page.mouse.move(centre.x, centre.y)
    await page.mouse.down()
    await page.mouse.move(centre.x + 3 * s, centre.y + 100 * s, { steps: 6 })
    expect(await page.locator('[data-guide]').count()).toBe(0)
    await page.mouse.up()
    await page.keyboard.up('Alt')
    await expect.poll(() => shapeAt(p.id, 0).y).toBeGreaterThan(90)
    const freeX = shapeAt(p.id, 0).x
    expect(Math.abs(freeX - 3)).toBeLessThan(1)

    // the right-edge handle widens and moves the centre by half the growth
    const r = (await page.locator('[data-handle="r"]').boundingBox())!
    await page.mouse.move(r.x + r.width / 2, r.y + r.height / 2)
    await page.mouse.down()
    await page.mouse.move(r.x + r.width / 2 + 100 * s, r.y + r.height / 2, { steps: 4 })
    await page.mouse.up()
    await expect.poll(() => Math.round(shapeAt(p.id, 0).width)).toBe(420)

    // a locked layer is selected by a press but neither moves nor gets handles
    from = at(-300, 300)
    await page.mouse.move(from.x, from.y)
    await page.mouse.down()
    await page.mouse.move(from.x + 80, from.y - 80, { steps: 4 })
    await page.mouse.up()
    await expect.poll(() => onDisk(p.id).selectedLayerId).toBe('s2')
    expect(onDisk(p.id).layers[1]).toMatchObject({ x: -300, y: 300 })
    expect(await page.locator('[data-handle]').count()).toBe(0)

    // undo takes the resize back
    await page.locator('body').press('Control+z')
    await expect.poll(() => Math.round(shapeAt(p.id, 0).width)).toBe(320)
    expect(errors).toEqual([])
    await context.close()
  })
})

describe('text handles', () => {
  it('scale the font from a corner within 8..720 and rotate in 15° steps with Shift', async () => {
    const text = { ...newTextLayer({ id: 't1', fps: 30, text: 'Hello' }), durationInFrames: 300, fontSize: 60 }
    const p = storeProject(env.host.dataDir, { ...squareProject('Text', [text]), selectedLayerId: 't1' })
    const { page, context, errors } = await openEditor(p.id)
    await saved(page)
    const textAt = () => onDisk(p.id).layers[0] as typeof text
    const dragBy = async (selector: string, dx: number, dy: number, shift = false) => {
      const box = (await page.locator(selector).boundingBox())!
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
      if (shift) await page.keyboard.down('Shift')
      await page.mouse.down()
      await page.mouse.move(box.x + box.width / 2 + dx, box.y + box.height / 2 + dy, { steps: 5 })
      await page.mouse.up()
      if (shift) await page.keyboard.up('Shift')
    }
    const corner = '[data-transform-frame="t1"] [data-handle="br"]'
    const frameBox = async () => (await page.locator('[data-transform-frame="t1"]').boundingBox())!
    /** Resolves once the outline lies over the text as drawn, which it follows a frame later. */
    const outlineOnText = () =>
      page.waitForFunction(() => {
        const [outline, drawn] = ['[data-transform-frame="t1"]', '[data-vellorand-text-id="t1"]'].map((q) => document.querySelector(q)?.getBoundingClientRect())
        if (!outline || !drawn || outline.width === 0) return false
        return [outline.left - drawn.left, outline.top - drawn.top, outline.width - drawn.width, outline.height - drawn.height].every((d) => Math.abs(d) < 1)
      })
    /** Drags the corner, waits for the stored size, then for the outline to lie over the redrawn text. */
    const scale = async (dx: (b: { width: number; height: number }) => number, dy: (b: { width: number; height: number }) => number, expected: (size: number) => boolean) => {
      const before = await frameBox()
      await dragBy(corner, dx(before), dy(before))
      await expect.poll(() => expected(textAt().fontSize), { timeout: 15_000 }).toBe(true)
      await outlineOnText()
      expect((await frameBox()).width).not.toBe(before.width)
    }
    await page.locator(corner).waitFor()
    await outlineOnText()
    await scale(() => 60, () => 30, (size) => size > 60)
    await scale(() => 4000, () => 4000, (size) => size === 720)
    // inwards a corner drag scales by a tenth at the most: twice from 720 reaches the floor
    await scale((b) => -0.99 * (b.width / 2), (b) => -0.99 * (b.height / 2), (size) => size === 72)
    await scale((b) => -0.99 * (b.width / 2), (b) => -0.99 * (b.height / 2), (size) => size === 8)

    await dragBy('[data-transform-frame="t1"] [data-handle="rotate"]', 70, 40, true)
    await expect.poll(() => textAt().rotateZ, { timeout: 15_000 }).not.toBe(0)
    expect(textAt().rotateZ % 15).toBe(0)
    expect(errors).toEqual([])
    await context.close()
  })

  it('keep the hit box over the drawn title as it moves, and drop it while the title is not shown', async () => {
    const text = { ...newTextLayer({ id: 't1', fps: 30, text: 'Hello' }), durationInFrames: 60, fontSize: 80 }
    const p = storeProject(env.host.dataDir, { ...squareProject('Follow', [text]), durationInFrames: 300 })
    const { page, context, errors } = await openEditor(p.id)
    await saved(page)
    const hitBox = page.locator('[data-canvas-overlay] [data-layer-id="t1"]')
    const drawn = page.locator('[data-vellorand-text-id="t1"]')
    const centre = async (locator: typeof drawn) => {
      const b = await locator.boundingBox()
      return b && { x: Math.round(b.x + b.width / 2), y: Math.round(b.y + b.height / 2) }
    }
    const over = async () => {
      const [a, b] = await Promise.all([centre(hitBox), centre(drawn)])
      return !!a && !!b && Math.abs(a.x - b.x) <= 1 && Math.abs(a.y - b.y) <= 1
    }
    await expect.poll(over).toBe(true)
    const start = (await centre(hitBox))!
    await page.mouse.move(start.x, start.y)
    await page.mouse.down()
    await page.mouse.move(start.x + 60, start.y + 45, { steps: 5 })
    await page.mouse.up()
    await expect.poll(() => (onDisk(p.id).layers[0] as typeof text).x).not.toBe(0)
    await expect.poll(over).toBe(true)
    expect((await centre(hitBox))!.x).toBeGreaterThan(start.x + 30)

    await page.locator('body').press('End')
    await expect.poll(() => hitBox.isVisible()).toBe(false)
    await page.locator('body').press('Home')
    await expect.poll(over).toBe(true)
    expect(errors).toEqual([])
    await context.close()
  })
})

describe('preview', () => {
  it('shows the player for an image background alone, even when its media and a video are missing', async () => {
    const p = squareProject('Missing media', [{ ...newVideoLayer({ id: 'v1', assetId: 'gone', name: 'gone.mp4', durationInFrames: 60 }) }])
    p.background = { kind: 'effect', effect: { kind: 'image-bg', assetId: 'gone2', blur: 0, fit: 'contain' }, seed: 1, opacity: 1 }
    storeProject(env.host.dataDir, p)
    const dir = join(env.host.dataDir, 'projects', p.id)
    writeFileSync(
      join(dir, 'assets.json'),
      JSON.stringify([
        { id: 'gone', projectId: p.id, kind: 'video', name: 'gone.mp4', mimeType: 'video/mp4', ext: 'mp4', durationSec: 2, createdAt: 1 },
        { id: 'gone2', projectId: p.id, kind: 'image', name: 'gone.png', mimeType: 'image/png', ext: 'png', durationSec: 0, createdAt: 1 },
      ]),
    )
    const { page, context } = await openEditor(p.id)
    await page.locator('[data-preview-frame]').waitFor()
    await page.locator('[data-canvas-overlay]').waitFor()
    expect(await page.getByText(/^Preparing media/).count()).toBe(0)
    await page.getByRole('button', { name: 'Toggle rule-of-thirds grid' }).click()
    await page.locator('[data-thirds-grid]').waitFor()
    await context.close()
  })

  it('counts a media request that never answers as failed after a time limit, then shows the player', { timeout: 60_000 }, async () => {
    const stalled = await startStaticServer(tmpdir())
    stalled.route('/stall.png', hanging)
    try {
      const p = squareProject('Stalled')
      p.background = { kind: 'effect', effect: { kind: 'image-bg', url: `${stalled.url}/stall.png`, blur: 0 }, seed: 1, opacity: 1 }
      storeProject(env.host.dataDir, p)
      const { page, context } = await openEditor(p.id)
      await page.getByText('Preparing media… 0/1').waitFor()
      await page.locator('[data-canvas-overlay]').waitFor({ timeout: MEDIA_PRELOAD_TIMEOUT_MS + 10_000 })
      expect(await page.getByText(/^Preparing media/).count()).toBe(0)
      await context.close()
    } finally {
      await stalled.close()
    }
  })
})

describe('import', () => {
  it('drops a video into a new iphone-15 with its palette, and audio as music with 50 peaks a second', async () => {
    const p = storeProject(env.host.dataDir, squareProject('Drop'))
    const { page, context } = await openEditor(p.id)
    await saved(page)
    await dropFiles(page, 'text=Drop a screen recording, video, or image here.', [
      { path: media.red, name: 'red.webm', type: 'video/webm' },
      { path: media.tone, name: 'tone.wav', type: 'audio/wav' },
      { path: media.tone, name: 'notes.pdf', type: 'application/pdf' },
    ])
    await expect.poll(() => onDisk(p.id).layers.map((l) => l.type), { timeout: 20_000 }).toEqual(['video', 'device', 'audio'])
    const [video, device, audio] = onDisk(p.id).layers as any[]
    expect(device).toMatchObject({ mockup: 'iphone-15', videoLayerIds: [video.id] })
    expect(video.durationInFrames).toBe(30)
    expect(audio).toMatchObject({ role: 'music', durationInFrames: 30, name: 'tone.wav' })

    const assets = () => readJson(env.host.dataDir, 'projects', p.id, 'assets.json') as any[]
    await expect.poll(() => assets()?.find((a) => a.kind === 'video')?.palette, { timeout: 20_000 }).toHaveLength(1)
    const [r, g, b] = assets()
      .find((a) => a.kind === 'video')
      .palette[0].match(/[0-9a-f]{2}/g)
      .map((h: string) => parseInt(h, 16))
    expect(r).toBeGreaterThan(230)
    expect(g + b).toBeLessThan(40)
    const audioAsset = assets().find((a) => a.kind === 'audio')
    expect(readJson(env.host.dataDir, 'projects', p.id, 'assets', `${audioAsset.id}.peaks.json`).peaks).toHaveLength(50)
    for (const a of assets()) expect(existsSync(join(env.host.dataDir, 'projects', p.id, 'assets', `${a.id}.${a.ext}`))).toBe(true)

    // the player replaced the drop area
    await page.locator('[data-preview-frame]').waitFor()
    await context.close()
  })
})
