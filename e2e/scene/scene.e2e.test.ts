import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { bytesRoute, solidSvg } from '../motion/staticServer'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { startStillHarness, type Still, type StillHarness } from '../motion/stillHarness'
import {
  WHITE,
  bandsSvg,
  borderedVideo,
  cameraSegment,
  device,
  frameNumberedVideo,
  halvesSvg,
  project,
  props,
  segment,
  video,
} from './sceneFixtures'

const grey = (still: Still, x = 200, y = 200) => still.pixel(x, y)[0]
const rgb = (still: Still, x: number, y: number) => still.pixel(x, y).slice(0, 3)

describe('scene: backgrounds and devices in still frames', () => {
  let harness: StillHarness
  beforeAll(async () => {
    harness = await startStillHarness()
    const { server } = harness
    server.route('/bands.svg', (_req, res) => void res.writeHead(200, { 'content-type': 'image/svg+xml' }).end(bandsSvg))
    server.route('/halves.svg', (_req, res) => void res.writeHead(200, { 'content-type': 'image/svg+xml' }).end(halvesSvg))
    server.route('/white.svg', (_req, res) => void res.writeHead(200, { 'content-type': 'image/svg+xml' }).end(solidSvg('#ffffff')))
    server.route('/frames.webm', bytesRoute('video/webm', frameNumberedVideo()))
    server.route('/bordered.webm', bytesRoute('video/webm', borderedVideo()))
  })
  afterAll(async () => {
    await harness?.close()
  })

  describe('background segments', () => {
    it('ramps a segment in with its easing: nothing before its start, half at the midpoint, all at the end', async () => {
      const p = project({ backgroundSegments: [segment('a', 10, 60, { rampInFrames: 12, easing: 'easeInOut' })] })
      const shades = []
      for (const frame of [9, 10, 16, 22]) shades.push(grey(await harness.renderStill(props(p), frame)))
      expect(shades[0]).toBe(0)
      expect(shades[1]).toBe(0)
      expect(Math.abs(shades[2] - 128)).toBeLessThanOrEqual(2)
      expect(shades[3]).toBe(255)
    })

    it('keeps a segment after its end unless it ramps out', async () => {
      const stays = project({ backgroundSegments: [segment('a', 0, 20)] })
      const goes = project({ backgroundSegments: [segment('a', 0, 20, { rampOutFrames: 10 })] })
      expect(grey(await harness.renderStill(props(stays), 60))).toBe(255)
      expect(grey(await harness.renderStill(props(goes), 15))).toBeGreaterThan(100)
      expect(grey(await harness.renderStill(props(goes), 60))).toBe(0)
    })

    it('cross-fades between two white segments without the black base showing through', async () => {
      const p = project({ backgroundSegments: [segment('a', 0, 10), segment('b', 30, 60, { rampInFrames: 10 })] })
      for (const frame of [30, 35, 39]) expect(grey(await harness.renderStill(props(p), frame)), `frame ${frame}`).toBe(255)
    })

    it('draws nothing for a segment of kind "none", leaving what lies below', async () => {
      const p = project({ background: WHITE, backgroundSegments: [segment('a', 0, 60, { background: { kind: 'none' } })] })
      expect(grey(await harness.renderStill(props(p), 30))).toBe(255)
    })
  })

  describe('background drift against the camera', () => {
    // the red bands are 10 px wide: a scale of 1.025 about the centre pushes their inner edges ~5 px out
    const bands = { kind: 'effect', effect: { kind: 'image-bg', url: '/bands.svg', blur: 0 }, seed: 0, opacity: 1 } as const
    const zoomed = (parallax?: boolean) =>
      // a full-size device, kept out of the picture below the frame so only the background shows
      project({ background: bands, layers: [device({ scale: 1, y: 1000, cameraSegments: [cameraSegment({ zoom: 1.5, parallax })] })] })

    it('stands still without a device', async () => {
      const still = await harness.renderStill(props(project({ background: bands })), 30)
      expect(rgb(still, 7, 200)).toEqual([255, 0, 0])
      expect(rgb(still, 392, 200)).toEqual([255, 0, 0])
    })

    it('scales by 1.025 for a camera zoom of 1.5, about the centre', async () => {
      const still = await harness.renderStill(props(zoomed()), 30)
      for (const x of [7, 392]) expect(rgb(still, x, 200), `x ${x}`).toEqual([0, 0, 255])
      for (const x of [3, 396]) expect(rgb(still, x, 200), `x ${x}`).toEqual([255, 0, 0])
    })

    it('rests while a camera segment switches the drift off', async () => {
      const still = await harness.renderStill(props(zoomed(false)), 30)
      for (const x of [7, 392]) expect(rgb(still, x, 200), `x ${x}`).toEqual([255, 0, 0])
    })
  })

  describe('effect backgrounds', () => {
    const imageBg = (blur: number) =>
      ({ kind: 'effect', effect: { kind: 'image-bg', assetId: 'img', url: '/white.svg', blur, fit: 'cover' }, seed: 0, opacity: 1 }) as const

    it('shows an unblurred image sharply and unscaled, from its asset before its own address', async () => {
      const still = await harness.renderStill(props(project({ background: imageBg(0) }), { img: '/halves.svg' }), 0)
      expect(rgb(still, 197, 200)).toEqual([255, 0, 0])
      expect(rgb(still, 202, 200)).toEqual([0, 0, 255])
    })

    it('blurs an image only when asked', async () => {
      const still = await harness.renderStill(props(project({ background: imageBg(8) }), { img: '/halves.svg' }), 0)
      const [r, , b] = still.pixel(197, 200)
      expect(r).toBeLessThan(250)
      expect(b).toBeGreaterThan(5)
    })

    it('falls back to the image address when the asset has no URL', async () => {
      expect(rgb(await harness.renderStill(props(project({ background: imageBg(0) })), 0), 200, 200)).toEqual([255, 255, 255])
    })

    it('scales a video background by 1.15 even unblurred, over its base colour', async () => {
      const videoBg = { kind: 'effect', effect: { kind: 'video-bg', assetId: 'clip', blur: 0 }, seed: 0, baseColor: '#000000', opacity: 1 } as const
      const still = await harness.renderStill(props(project({ background: videoBg }), { clip: '/bordered.webm' }), 5)
      // unscaled, the green border would cover the outer 25 px of the frame
      for (const [x, y] of [[10, 200], [200, 200]] as const) {
        const [r, g, b] = still.pixel(x, y)
        expect([r < 20, g < 20, b > 230], `at ${x},${y}`).toEqual([true, true, true])
      }
      const missing = await harness.renderStill(props(project({ background: videoBg })), 5)
      expect(rgb(missing, 200, 200)).toEqual([0, 0, 0])
    })
  })

  describe('devices', () => {
    /** Shows a frame and returns what `read` computes in the page: for facts that pixels show poorly. */
    const dom = {
      at: <T,>(p: RenderInputProps, frame: number, read: () => T) => harness.inspect(p, frame, (page) => page.evaluate(read)),
    }

    /** Source and media frame (at 30 fps) of each video on the device's screen, bottom first. */
    const screenVideos = () =>
      [...document.querySelectorAll('[data-device-screen] video')].map((v) => {
        const el = v as HTMLVideoElement
        return { src: new URL(el.src).pathname, frame: Math.floor(el.currentTime * 30 + 1e-6) }
      })

    it('shows an owned video that started before the device part-way into its media', async () => {
      const p = project({
        background: WHITE,
        layers: [device({ startFrame: 30, durationInFrames: 60, videoLayerIds: ['vid'] }), video({ startFrame: 0, durationInFrames: 42 })],
      })
      const urls = { frames: '/frames.webm' }
      expect(await dom.at(props(p, urls), 30, screenVideos)).toEqual([{ src: '/frames.webm', frame: 30 }])
      expect(await dom.at(props(p, urls), 35, screenVideos)).toEqual([{ src: '/frames.webm', frame: 35 }])
      // before the device starts neither it nor its video is drawn, not even full-frame
      expect(await dom.at(props(p, urls), 10, () => document.querySelectorAll('video').length)).toBe(0)
      expect(rgb(await harness.renderStill(props(p, urls), 10), 200, 200)).toEqual([255, 255, 255])
    })

    it('draws the later of two owned videos on top, each only in its own span, skipping those without media', async () => {
      const p = project({
        background: WHITE,
        layers: [
          device({ startFrame: 10, videoLayerIds: ['v1', 'v2', 'v3'] }),
          video({ id: 'v1', assetId: 'bordered', startFrame: 0, durationInFrames: 120 }),
          video({ id: 'v2', assetId: 'frames', startFrame: 20, durationInFrames: 20 }),
          video({ id: 'v3', assetId: 'no-url', startFrame: 0, durationInFrames: 120 }),
        ],
      })
      const urls = { frames: '/frames.webm', bordered: '/bordered.webm' }
      expect(await dom.at(props(p, urls), 30, screenVideos)).toEqual([
        { src: '/bordered.webm', frame: 30 },
        { src: '/frames.webm', frame: 10 },
      ])
      expect(await dom.at(props(p, urls), 45, screenVideos)).toEqual([{ src: '/bordered.webm', frame: 45 }])
    })

    it('draws the notch unless hidden; the Pixel 8 has none', async () => {
      const notches = () => [...document.querySelectorAll('[data-device-notch]')].map((n) => (n as HTMLElement).getBoundingClientRect().width)
      const phone = (over: Parameters<typeof device>[0]) => project({ layers: [device(over)] })
      expect(await dom.at(props(phone({})), 0, notches)).toEqual([120 / 4])
      expect(await dom.at(props(phone({ hideNotch: true })), 0, notches)).toEqual([])
      expect(await dom.at(props(phone({ mockup: 'pixel-8' })), 0, notches)).toEqual([])
      expect(await dom.at(props(phone({ mockup: 'macbook-pro', hideNotch: true })), 0, notches)).toEqual([])
    })

    it('marks the device root for the editor and gives a tilted phone its depth slices', async () => {
      const parts = () => ({
        ids: [...document.querySelectorAll('[data-vellorand-device-id]')].map((e) => e.getAttribute('data-vellorand-device-id')),
        perspective: (document.querySelector('[data-device-camera]') as HTMLElement).style.perspective,
        slices: document.querySelector('[data-device-body]')!.parentElement!.children.length - 1,
      })
      expect(await dom.at(props(project({ layers: [device({ id: 'a b:c', tilt: { x: 0, y: 8, z: 0 } })] })), 0, parts)).toEqual({
        ids: ['a b:c'],
        perspective: '936px',
        slices: 20,
      })
      // facing the camera squarely the slices would lie wholly behind the body: it is drawn flat
      expect(await dom.at(props(project({ layers: [device({ id: 'flat', tilt: { x: 0, y: 0, z: 15 } })] })), 0, parts)).toEqual({
        ids: ['flat'],
        perspective: '',
        slices: 0,
      })
    })

    it('opens a laptop lid from folded flat to upright over its intro', async () => {
      const laptop = device({ mockup: 'macbook-pro', scale: 0.3, intro: { effect: 'lid', durationInFrames: 20, easing: 'linear' } })
      const p = project({ background: WHITE, layers: [laptop] })
      // the screen's centre lies 0.3 × 13 px above the composition's centre (the base hangs below)
      const shut = await harness.renderStill(props(p), 0)
      const open = await harness.renderStill(props(p), 20)
      expect(rgb(shut, 200, 190)).toEqual([255, 255, 255])
      expect(rgb(open, 200, 190)).toEqual([0, 0, 0])
    })

    it('blurs a fast camera move only with motion blur on', async () => {
      const pan = cameraSegment({ focusX: 0, rampInFrames: 2 })
      const p = (motionBlur: boolean) => project({ background: WHITE, layers: [device({ motionBlur, cameraSegments: [pan] })] })
      // at frame 1 the body's left edge is at x ≈ 175.6
      const sharp = await harness.renderStill(props(p(false)), 1)
      const blurred = await harness.renderStill(props(p(true)), 1)
      expect(grey(sharp, 171)).toBe(255)
      expect(grey(blurred, 171)).toBeLessThan(230)
      // with the camera at rest the filter is left out
      expect(grey(await harness.renderStill(props(p(true)), 60), 171)).toBe(255)
    })
  })
})
