// The inspector against the test host: real projects in a temporary data folder, edits driven by
// labels and visible texts, results read back from the saved project.
import { writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newAudioLayer, newLottieLayer, newShapeLayer, newTextLayer, newTransitionLayer, newVideoLayer } from '../../web/model/layerDefaults'
import { testDevice } from '../../web/model/testing/fixtures'
import { createProject, type Layer, type Project } from '../../web/model/project'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { readProject, storeProject } from '../editor/editorFixtures'
import { installRowRenderCounter } from '../timeline/rowRenderCounter'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
}, 60_000)
afterAll(async () => {
  await env?.close()
})

let serial = 0
function project(layers: Layer[], over: Partial<Project> = {}): Project {
  const p = { ...createProject(`Inspector ${++serial}`, { width: 1080, height: 1920 }), fps: 30, durationInFrames: 300, layers, ...over }
  return storeProject(env.host.dataDir, p)
}

async function openEditor(p: Project, { countRenders = false } = {}) {
  const tracked = await newTrackedPage(env.browser, env.host.url)
  await tracked.page.setViewportSize({ width: 1600, height: 1300 })
  if (countRenders) await tracked.page.addInitScript(installRowRenderCounter)
  await tracked.page.goto(`/editor/${p.id}`)
  await tracked.page.getByRole('button', { name: /^Saved at / }).waitFor()
  return tracked
}

const inspector = (page: Page) => page.getByRole('complementary', { name: 'Inspector', exact: true })
const title = (page: Page) => inspector(page).getByRole('heading', { level: 2 })
/** The saved layer `id`, once `ready` holds for it (the autosave writes 500 ms after an edit). */
async function savedLayer<T extends Layer>(p: Project, id: string, ready: (layer: T) => boolean): Promise<T> {
  let layer: T | undefined
  await expect.poll(() => ready((layer = readProject(env.host.dataDir, p.id).layers.find((l) => l.id === id) as T)), { timeout: 5000 }).toBe(true)
  return layer!
}
/** Types into a slider's value text and commits with Enter. */
async function typeValue(page: Page, label: string, text: string) {
  const field = inspector(page).getByLabel(`${label} value`, { exact: true })
  await field.click()
  await field.fill(text)
  await field.press('Enter')
}

describe('shell', () => {
  it('shows the project summary, hides to a strip and comes back', async () => {
    const p = project([], { fps: 60, durationInFrames: 600 })
    const { page, context, errors } = await openEditor(p)
    await expect.poll(() => title(page).textContent()).toBe('Project')
    await inspector(page).getByText('0:10.00').waitFor()
    await inspector(page).getByText('1080 × 1920').waitFor()
    await page.getByRole('button', { name: 'Hide inspector (Ctrl+2)' }).click()
    const show = page.getByRole('button', { name: 'Show inspector (Ctrl+2)' })
    await show.waitFor()
    expect(await inspector(page).boundingBox()).toMatchObject({ width: 32 })
    await show.click()
    await title(page).waitFor()
    expect(errors).toEqual([])
    await context.close()
  })

  it('titles a device "App scene · Device" and lets a selected background segment win over the background', async () => {
    const segment = { id: 'seg', startFrame: 0, durationInFrames: 120, background: { kind: 'solid' as const, color: '#123456' }, rampInFrames: 0, rampOutFrames: 0, easing: 'linear' as const, label: 'Night' }
    const p = project([testDevice({ id: 'd', name: 'Device' })], { selectedLayerId: 'd', backgroundSegments: [segment] })
    const { page, context } = await openEditor(p)
    await expect.poll(() => title(page).textContent()).toBe('App scene · Device')
    await page.getByRole('treeitem', { name: /Background/ }).first().click()
    await expect.poll(() => title(page).textContent()).toBe('Background')
    await page.getByRole('treeitem').filter({ hasText: 'Night · solid' }).click()
    await expect.poll(() => title(page).textContent()).toBe('Background segment')
    await inspector(page).getByText('background · solid').waitFor()
    // 120 frames of 300: starts at most at frame 180 (6 s); ramps up to 60 frames
    expect(await inspector(page).getByRole('slider', { name: 'Start' }).getAttribute('max')).toBe('180')
    expect(await inspector(page).getByRole('slider', { name: 'Ramp in' }).getAttribute('max')).toBe('60')
    await inspector(page).getByRole('button', { name: 'Delete segment' }).click()
    await expect.poll(() => title(page).textContent()).toBe('Background')
    await context.close()
  })
})

describe('text', () => {
  const text = (over = {}) => ({ ...newTextLayer({ id: 't', fps: 30, text: 'A headline long enough to name' }), durationInFrames: 180, ...over })

  it('stores sizes, the counter, the "Top" position and typed percentages', async () => {
    const p = project([text()], { selectedLayerId: 't' })
    const { page, context, errors } = await openEditor(p)
    const panel = inspector(page)
    await panel.getByRole('button', { name: 'Hero', exact: true }).click()
    await panel.getByLabel('Animate as counter').check()
    await panel.getByRole('button', { name: 'Top', exact: true }).click()
    // a field at 100% takes a typed 50 as half, not as 50 clamped to the top
    await typeValue(page, 'Text opacity', '50')
    const layer = await savedLayer<ReturnType<typeof text>>(p, 't', (l) => l.textOpacity === 0.5)
    expect(layer).toMatchObject({ fontSize: 120, fontWeight: 900, textTransform: 'uppercase', x: 0, y: -595 })
    expect(layer.counter).toEqual({ from: 0, to: 100, durationInFrames: 180, decimals: 0, separator: true, easing: 'easeOut' })
    await panel.getByLabel('Text preview').getByText('100', { exact: true }).waitFor()
    expect(errors).toEqual([])
    await context.close()
  })

  it('a family tab switches the intro to its first effect and opens the same tab for the outro', async () => {
    const p = project([text()], { selectedLayerId: 't' })
    const { page, context } = await openEditor(p)
    const intro = inspector(page).getByRole('region', { name: 'Intro', exact: true })
    const outro = inspector(page).getByRole('region', { name: 'Outro', exact: true })
    await intro.getByRole('tab', { name: '3D' }).click()
    const layer = await savedLayer<ReturnType<typeof text>>(p, 't', (l) => l.intro.effect === 'rotate-3d-up')
    expect(layer.outro.effect).toBe('fade')
    expect(await outro.getByRole('tab', { name: '3D' }).getAttribute('aria-selected')).toBe('true')
    expect(readProject(env.host.dataDir, p.id).ui.textTab).toBe('3d')
    await context.close()
  })

  it('typing re-renders no timeline row but the text\'s own', async () => {
    const p = project([text(), { ...newShapeLayer({ id: 's', fps: 30 }), durationInFrames: 300 }], { selectedLayerId: 't' })
    const { page, context } = await openEditor(p, { countRenders: true })
    const field = inspector(page).getByRole('textbox', { name: 'Text', exact: true })
    await field.click()
    await field.press('End')
    await page.evaluate(() => (window.__rowRenders = {}))
    // the name keeps its first 20 characters, so only the edited layer has news
    await page.keyboard.type(' and twenty more char')
    await savedLayer<ReturnType<typeof text>>(p, 't', (l) => l.text.endsWith('twenty more char'))
    expect(Object.keys(await page.evaluate(() => window.__rowRenders))).toEqual(['t'])
    await context.close()
  })
})

describe('media and device', () => {
  it('an intro "Fade" at 60 fps stores half a second easing out, and "None" removes it', async () => {
    const video = { ...newVideoLayer({ id: 'v', assetId: 'missing', name: 'Clip', durationInFrames: 240 }) }
    const p = project([video], { fps: 60, selectedLayerId: 'v' })
    const { page, context } = await openEditor(p)
    const intro = inspector(page).getByRole('region', { name: 'Intro', exact: true })
    await intro.getByLabel('Effect', { exact: true }).selectOption('fade')
    expect((await savedLayer(p, 'v', (l) => l.intro !== undefined)).intro).toEqual({ effect: 'fade', durationInFrames: 30, easing: 'easeOut' })
    await intro.getByLabel('Duration', { exact: true }).waitFor()
    await intro.getByLabel('Effect', { exact: true }).selectOption('none')
    await savedLayer(p, 'v', (l) => l.intro === undefined)
    await context.close()
  })

  it('shows a lid fold kept on a phone as it is stored, and "None" removes it', async () => {
    const lid = { effect: 'lid' as const, durationInFrames: 15, easing: 'easeOut' as const }
    const p = project([testDevice({ id: 'd', name: 'Phone', mockup: 'pixel-8', intro: lid })], { selectedLayerId: 'd' })
    const { page, context } = await openEditor(p)
    const effect = inspector(page).getByRole('region', { name: 'Intro', exact: true }).getByLabel('Effect', { exact: true })
    await expect.poll(() => effect.inputValue()).toBe('lid')
    await effect.selectOption('none')
    await savedLayer(p, 'd', (l) => l.type === 'device' && l.intro === undefined)
    expect(await effect.inputValue()).toBe('none')
    await context.close()
  })

  it('caps a fade against the other one and bounds the trim start by the source file', async () => {
    // a 2 s layer with a 0.5 s fade out, over a 10 s file: a 3 s fade in keeps 45 frames; trim start ends at 8 s
    const audio = { ...newAudioLayer({ id: 'a', assetId: 'song', name: 'Song', durationInFrames: 60, role: 'music' }), fadeOutFrames: 15 }
    const p = project([audio], { selectedLayerId: 'a' })
    const asset = { id: 'song', projectId: p.id, kind: 'audio', name: 'Song', mimeType: 'audio/wav', ext: 'wav', durationSec: 10, createdAt: 0 }
    writeFileSync(join(env.host.dataDir, 'projects', p.id, 'assets.json'), JSON.stringify([asset]))
    const { page, context } = await openEditor(p)
    const panel = inspector(page)
    await panel.getByText('Source: 10.00s · Layer: 2.00s').waitFor()
    expect(await panel.getByRole('slider', { name: 'Trim start' }).getAttribute('max')).toBe('8')
    await typeValue(page, 'Fade in', '3')
    await savedLayer(p, 'a', (l) => l.type === 'audio' && l.fadeInFrames === 45)
    await panel.getByRole('button', { name: 'Play once' }).click()
    await savedLayer(p, 'a', (l) => l.type === 'audio' && l.loop)
    await context.close()
  })

  it('warns about an off-canvas device and widens its position range', async () => {
    const p = project([testDevice({ id: 'd', name: 'Laptop', mockup: 'macbook-pro', x: 700 })], { resolution: { width: 1080, height: 1080 }, selectedLayerId: 'd' })
    const { page, context } = await openEditor(p)
    const panel = inspector(page)
    await panel.getByText('This device is off-canvas.', { exact: false }).waitFor()
    expect(await panel.getByRole('slider', { name: 'Position X' }).getAttribute('max')).toBe('1080')
    await panel.getByText('Hide Dynamic Island').waitFor()
    expect(await panel.getByRole('option', { name: 'Lid fold' }).count()).toBe(2)
    await panel.getByRole('button', { name: 'Recenter' }).click()
    await panel.getByText('This device is off-canvas.', { exact: false }).waitFor({ state: 'detached' })
    await savedLayer(p, 'd', (l) => l.type === 'device' && l.x === 0 && l.y === 0)
    await context.close()
  })
})

describe('effect layers', () => {
  it('a shape shows "Border color" only with a border; a stored magnify falls back with the mode disabled', async () => {
    const shape = { ...newShapeLayer({ id: 's', fps: 30 }), mode: 'magnify' as never }
    const p = project([shape], { selectedLayerId: 's' })
    const { page, context } = await openEditor(p)
    const panel = inspector(page)
    await panel.getByText('Magnify mode is not implemented yet. Falling back to plain shape.').waitFor()
    await panel.getByLabel('Fill color', { exact: true }).waitFor()
    expect(await panel.getByRole('button', { name: 'Magnify' }).getAttribute('aria-disabled')).toBe('true')
    expect(await panel.getByRole('slider', { name: 'Corner radius' }).getAttribute('max')).toBe('160')
    expect(await panel.getByLabel('Border color', { exact: true }).count()).toBe(0)
    await typeValue(page, 'Border', '3')
    await panel.getByLabel('Border color', { exact: true }).waitFor()
    await savedLayer(p, 's', (l) => l.type === 'shape' && l.borderWidth === 3)
    await context.close()
  })

  it('a transition runs 4..90 frames at 30 fps, and "Fade in" renames and re-eases it', async () => {
    const p = project([newTransitionLayer({ id: 'x', fps: 30, direction: 'out' })], { selectedLayerId: 'x' })
    const { page, context } = await openEditor(p)
    const duration = inspector(page).getByRole('slider', { name: 'Duration' })
    expect([await duration.getAttribute('min'), await duration.getAttribute('max')]).toEqual(['4', '90'])
    await inspector(page).getByRole('button', { name: 'Fade in' }).click()
    expect(await savedLayer(p, 'x', (l) => l.type === 'transition' && l.direction === 'in')).toMatchObject({ name: 'Fade in', easing: 'easeOut' })
    await context.close()
  })

  it('choosing a built-in Lottie replaces an imported file', async () => {
    const lottie = newLottieLayer({ id: 'l', fps: 30, src: '', name: 'Mine', animationData: { v: '5.7.4', fr: 30, ip: 0, op: 10, w: 10, h: 10, layers: [] } })
    const p = project([lottie], { selectedLayerId: 'l' })
    const { page, context } = await openEditor(p)
    const panel = inspector(page)
    await panel.getByText('Using an imported Lottie file. Pick a preset above to replace it.').waitFor()
    await panel.getByLabel('Animation').selectOption('/lottie/trophy.json')
    const layer = await savedLayer(p, 'l', (l) => l.type === 'lottie' && l.src === '/lottie/trophy.json')
    expect(layer).toMatchObject({ name: '🏆 Trophy' })
    expect('animationData' in layer).toBe(false)
    await panel.getByLabel('Source URL').waitFor()
    await context.close()
  })
})
