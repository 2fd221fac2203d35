import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import type { Project } from '../../web/model/project'
import { testProject } from '../../web/model/testing/fixtures'
import { frameNumberedVideo, video, WHITE } from '../scene/sceneFixtures'
import { bytesRoute, delayed, solidSvg } from './staticServer'
import { startStillHarness, type StillHarness } from './stillHarness'
import { decodeStillFiles } from '../export/decodedStills'

function project(over: Partial<Project> = {}): Project {
  return testProject({
    name: 'Still',
    fps: 30,
    durationInFrames: 90,
    resolution: { width: 320, height: 180 },
    background: { kind: 'solid', color: '#1E90FF' },
    ...over,
  })
}
const props = (p: Project): RenderInputProps => ({ project: p, assetUrls: {} })

/** The clip decoded into one JPEG still per frame, as the export worker does: file name → bytes. */
function decodedStills(clip: Buffer): Map<string, Buffer> {
  const dir = mkdtempSync(join(tmpdir(), 'vellorand-stills-'))
  try {
    const file = join(dir, 'clip.webm')
    writeFileSync(file, clip)
    decodeStillFiles(file, 30, dir)
    return new Map(readdirSync(dir).filter((n) => n.endsWith('.jpg')).map((n) => [n, readFileSync(join(dir, n))]))
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

describe('render page', () => {
  let harness: StillHarness
  beforeAll(async () => {
    harness = await startStillHarness()
  })
  afterAll(async () => {
    await harness?.close()
  })

  it('draws a solid background over the whole frame at the project size', async () => {
    const still = await harness.renderStill(props(project()), 10)
    expect([still.width, still.height]).toEqual([320, 180])
    for (const [x, y] of [[0, 0], [319, 179], [160, 90]]) expect(still.pixel(x, y)).toEqual([0x1e, 0x90, 0xff, 255])
  })

  it('draws a gradient from its first stop to its last', async () => {
    const p = project({
      background: { kind: 'gradient', angle: 90, stops: [{ offset: 0, color: '#FF0000' }, { offset: 1, color: '#0000FF' }] },
    })
    const still = await harness.renderStill(props(p), 0)
    const [lr, , lb] = still.pixel(1, 90)
    const [rr, , rb] = still.pixel(318, 90)
    expect(lr).toBeGreaterThan(240)
    expect(lb).toBeLessThan(15)
    expect(rb).toBeGreaterThan(240)
    expect(rr).toBeLessThan(15)
  })

  it('draws the same frame identically twice, leaving out what must not show', async () => {
    const layers = [
      { id: 't', type: 'text', name: 't', startFrame: 0, durationInFrames: 0.4, transitions: [], behindDevices: false },
      { id: 'd', type: 'device', name: 'd', startFrame: 0, durationInFrames: 90, transitions: [], videoLayerIds: ['v'], hidden: true },
      { id: 'v', type: 'video', name: 'v', startFrame: 0, durationInFrames: 90, transitions: [], assetId: 'missing' },
      { id: 'x', type: 'future-kind', name: 'x', startFrame: 0, durationInFrames: 90, transitions: [] },
    ] as unknown as Project['layers']
    const p = props(project({ layers }))
    const a = await harness.renderStill(p, 45)
    const b = await harness.renderStill(p, 45)
    expect(a.png.equals(b.png)).toBe(true)
    expect(a.pixel(100, 100)).toEqual([0x1e, 0x90, 0xff, 255])
  })

  const imageBackground = (url: string): RenderInputProps => ({
    project: project({ background: { kind: 'effect', effect: { kind: 'image-bg', assetId: 'img', blur: 0 }, seed: 0, opacity: 1 } }),
    assetUrls: { img: url },
  })

  it('does not capture a frame before its slow image is painted', async () => {
    harness.server.route('/slow-bg.svg', delayed(1500, 'image/svg+xml', solidSvg('#22AA44', 320, 180)))
    const still = await harness.renderStill(imageBackground('/slow-bg.svg'), 3)
    expect(still.pixel(160, 90)).toEqual([0x22, 0xaa, 0x44, 255])
  })

  it('fails the frame of an image that cannot be loaded, naming it', async () => {
    harness.server.route('/gone-bg.svg', (_q, r) => void r.writeHead(404).end())
    await expect(harness.renderStill(imageBackground('/gone-bg.svg'), 3)).rejects.toThrow('frame 3 failed: image failed to load: /gone-bg.svg')
  })

  it('refuses a frame outside the composition', async () => {
    await expect(harness.renderStill(props(project()), 90)).rejects.toThrow(/frame 90 is outside the composition \(0 to 89\)/)
  })

  it('opens one sequence per shown layer, bottom first and transitions on top, only within its time', async () => {
    const base = { transitions: [], startFrame: 0, durationInFrames: 90 }
    const fade = { effect: 'fade', direction: 'in', color: '#000000', easing: 'linear' }
    const layers = [
      { ...base, ...fade, id: 'fade', name: 'fade', type: 'transition' },
      { ...base, ...fade, id: 'gone', name: 'gone', type: 'transition', hidden: true },
      { ...base, id: 'late', name: 'late', type: 'future-kind', startFrame: 50 },
      { ...base, id: 'early', name: 'early', type: 'future-kind', durationInFrames: 20 },
      { ...base, id: 'tiny', name: 'tiny', type: 'future-kind', durationInFrames: 0.5 },
      { ...base, id: 'mid', name: 'mid', type: 'future-kind', startFrame: 10 },
    ] as unknown as Project['layers']
    const sequences = (frame: number) =>
      harness.inspect(props(project({ layers })), frame, (page) =>
        page.$$eval('[data-sequence]', (els) => els.map((e) => e.getAttribute('data-sequence'))),
      )
    expect(await sequences(15)).toEqual(['early', 'mid', 'fade'])
    expect(await sequences(60)).toEqual(['late', 'mid', 'fade'])
  })

  describe('a clip after any jump between frames', () => {
    // Clip frame n is rgb(6n, 0, 0) over a white background; the layer shows clip frames 2…31 at frames 10…39.
    const layers = [video({ startFrame: 10, durationInFrames: 30, trimStartFrame: 2 })]
    const order = [0, 25, 10, 39, 5, 10, 11, 38, 12, 40, 10]
    const expected = (frame: number) => (frame >= 10 && frame < 40 ? [6 * (frame - 8), 0, 0] : [255, 255, 255])

    it.each([
      ['through the video element', false],
      ['from the decoded stills', true],
    ])('paints the picture of each frame asked for %s', async (_, fromStills) => {
      const clip = frameNumberedVideo()
      harness.server.route('/jumps.webm', bytesRoute('video/webm', clip))
      const input: RenderInputProps = { project: project({ background: WHITE, resolution: { width: 200, height: 200 }, layers }), assetUrls: { frames: '/jumps.webm' } }
      if (fromStills) {
        for (const [name, bytes] of decodedStills(clip)) harness.server.route(`/jumps/${name}`, bytesRoute('image/jpeg', bytes))
        input.videoFrames = { '/jumps.webm': { urlPattern: '/jumps/{frame}.jpg', count: 42 } }
      }
      const stills = await harness.renderStills(input, order)
      const shown = stills.map((s) => s.pixel(100, 100).slice(0, 3))
      shown.forEach((rgb, i) => {
        const want = expected(order[i])
        expect(rgb.every((v, c) => Math.abs(v - want[c]) <= 3), `frame ${order[i]}: ${rgb} for ${want}`).toBe(true)
      })
    })
  })
})
