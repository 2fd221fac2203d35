import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newBlurLayer, newLottieLayer, newShapeLayer, newTextLayer, newTransitionLayer } from '../../web/model/layerDefaults'
import type { Layer, LottieLayer, ShapeLayer } from '../../web/model/project'
import { delayed } from '../motion/staticServer'
import { startStillHarness, type Still, type StillHarness } from '../motion/stillHarness'
import { fxProject, movingSquareLottie, near, type Rgba } from './fxFixtures'

const RED: [number, number, number] = [255, 0, 0]
const WHITE: [number, number, number] = [255, 255, 255]
const BLACK: [number, number, number] = [0, 0, 0]
const is = (c: [number, number, number], tol?: number) => (p: Rgba) => near(p, c, tol)

const shape = (over: Partial<ShapeLayer> = {}): ShapeLayer => ({
  ...newShapeLayer({ id: 'shape', fps: 30 }),
  fillColor: '#ff0000',
  fillOpacity: 1,
  ...over,
})
const lottie = (over: Partial<LottieLayer> = {}): LottieLayer => ({
  ...newLottieLayer({ id: 'lottie', fps: 30, src: '' }),
  width: 100,
  height: 100,
  loop: false,
  ...over,
})
/** Centre of the moving square in the composition at animation frame n. */
const squareAt = (n: number) => ({ x: 150 + 10 + 8 * n, y: 200 })

describe('effect layers in a render', () => {
  let stills: StillHarness
  const render = (layers: Layer[], frame: number, over = {}): Promise<Still> => stills.renderStill({ project: fxProject(layers, over), assetUrls: {} }, frame)

  beforeAll(async () => {
    stills = await startStillHarness()
    // answered late, so a frame that did not wait for the fetch would miss the animation
    stills.server.route('/fx/square.json', delayed(400, 'application/json', JSON.stringify(movingSquareLottie())))
  })
  afterAll(async () => {
    await stills?.close()
  })

  it('caps a rectangle radius at half its shorter side', async () => {
    // 320 × 200 centred in 400 × 400: x 40–360, y 100–300; a radius of 100 leaves no straight side edge
    const still = await render([shape({ borderRadius: 200 })], 0)
    expect(still.pixel(200, 200)).toSatisfy(is(RED))
    expect(still.pixel(43, 200)).toSatisfy(is(RED))
    expect(still.pixel(50, 110)).toSatisfy(is(WHITE))
    expect(still.pixel(140, 103)).toSatisfy(is(RED))
  })

  it('a focus shape leaves its hole clear and darkens the rest', async () => {
    const focus = shape({ mode: 'focus', x: 100, y: -50, width: 200, height: 100, borderRadius: 0 })
    const still = await render([focus], 0, { resolution: { width: 1080, height: 1920 } })
    expect(still.pixel(640, 910)).toSatisfy(is(WHITE, 4))
    expect(still.pixel(735, 955)).toSatisfy(is(WHITE, 4))
    for (const [x, y] of [[100, 100], [640, 970], [760, 910]]) expect(still.pixel(x, y)).toSatisfy(is([128, 128, 128], 6))
  })

  it('a focus blur frosts the picture outside the hole, also while the focus fades in', async () => {
    const left = shape({ id: 'left', width: 100, height: 100, borderRadius: 0, x: -100 })
    const right = shape({ id: 'right', width: 100, height: 100, borderRadius: 0, x: 100 })
    const focus = shape({ id: 'focus', mode: 'focus', width: 160, height: 160, borderRadius: 0, x: 100, focusDarken: 0, focusBlur: 12 })
    const fadeIn = { effect: 'fade' as const, durationInFrames: 10, easing: 'linear' as const }
    for (const [layer, frame] of [[focus, 0], [{ ...focus, intro: fadeIn }, 5]] as const) {
      const still = await render([left, right, layer], frame)
      expect(still.pixel(153, 200)[1]).toBeLessThan(245) // red bled past the left square's edge
      expect(still.pixel(247, 200)).toSatisfy(is(WHITE, 4)) // inside the hole, beside a sharp edge
      expect(still.pixel(253, 200)).toSatisfy(is(RED, 4))
    }
  })

  it('a blur box frosts what is drawn before it and not what comes after', async () => {
    // a red square on white whose left edge the blur box straddles
    const square = shape({ width: 100, height: 100, borderRadius: 0, x: 50 })
    const blur = { ...newBlurLayer({ id: 'blur', fps: 30 }), width: 100, height: 100, x: 0, blurRadius: 12, borderRadius: 0 }
    const below = await render([square, blur], 0)
    const pink = below.pixel(196, 200)
    expect(pink[0]).toBeGreaterThan(200)
    expect(pink[1]).toBeGreaterThan(40) // red bled across the edge, softened by white
    expect(pink[1]).toBeLessThan(230)
    // half-way through a fade-in the box still frosts, at half strength
    const fading = await render([square, { ...blur, intro: { effect: 'fade', durationInFrames: 10, easing: 'linear' } }], 5)
    expect(fading.pixel(196, 200)[1]).toBeLessThan(245)
    expect(fading.pixel(196, 200)[1]).toBeGreaterThan(pink[1])
    const above = await render([blur, square], 0)
    expect(above.pixel(196, 200)).toSatisfy(is(WHITE, 4))
    expect(above.pixel(204, 200)).toSatisfy(is(RED, 4))
  })

  it('a fade "out" transition of 2 frames goes from clear to its colour', async () => {
    const fade = { ...newTransitionLayer({ id: 't', fps: 30, direction: 'out' }), durationInFrames: 2, easing: 'linear' as const }
    // placed first, still drawn above the shape
    expect((await render([fade, shape()], 0)).pixel(200, 200)).toSatisfy(is(RED, 4))
    expect((await render([fade, shape()], 1)).pixel(200, 200)).toSatisfy(is(BLACK, 4))
  })

  it('draws a text layer, hidden at the start of its fade intro', async () => {
    const text = { ...newTextLayer({ id: 'txt', fps: 30, text: 'HELLO' }), color: '#ff0000', fontSize: 120, textShadow: 'none' as const }
    const reds = async (frame: number) => {
      const still = await render([text], frame)
      let n = 0
      for (let x = 0; x < 400; x += 2) if (near(still.pixel(x, 200), RED, 40)) n++
      return n
    }
    expect(await reds(0)).toBe(0)
    expect(await reds(30)).toBeGreaterThan(10)
  })

  it('a solid text at text opacity 0.5 is drawn half see-through, not a quarter', async () => {
    const still = await render(
      [
        {
          ...newTextLayer({ id: 'txt', fps: 30, text: 'HH' }),
          color: '#000000',
          textOpacity: 0.5,
          fontSize: 200,
          fontWeight: 900,
          textShadow: 'none' as const,
          intro: { effect: 'none' as const, durationInFrames: 0, easing: 'linear' as const },
        },
      ],
      30,
    )
    // the darkest pixel lies inside a stem, wholly covered: black over white at half strength
    let darkest = 255
    for (let x = 0; x < 400; x++) darkest = Math.min(darkest, still.pixel(x, 200)[0])
    expect(darkest).toBeGreaterThanOrEqual(120)
    expect(darkest).toBeLessThanOrEqual(135)
  })

  describe('Lottie', () => {
    it('steps a fetched animation by the frame, at least at rate 0.1', async () => {
      const still = await render([lottie({ src: `${stills.server.url}/fx/square.json`, speed: 0 })], 50)
      const at5 = squareAt(5)
      expect(still.pixel(at5.x, at5.y)).toSatisfy(is(RED))
      expect(still.pixel(squareAt(9).x, 200)).toSatisfy(is(WHITE))
    })

    it('direction −1 starts from the end', async () => {
      const still = await render([lottie({ animationData: movingSquareLottie(), direction: -1 })], 0)
      expect(still.pixel(squareAt(9).x, 200)).toSatisfy(is(RED))
      expect(still.pixel(squareAt(0).x, 200)).toSatisfy(is(WHITE))
    })

    it.each([
      ['a 404', '/lottie/missing.json'],
      ['a source that is no public path', 'file:///etc/passwd'],
      ['a file that is no animation', '/lottie/../index.html'],
    ])('%s logs "lottie load failed" and the rest of the frame draws', async (_name, src) => {
      const still = await render([shape({ width: 100, height: 100, x: -100 }), lottie({ src })], 0)
      expect(still.console.some((m) => m.startsWith('warning: lottie load failed'))).toBe(true)
      expect(still.pixel(100, 200)).toSatisfy(is(RED))
      expect(still.pixel(200, 200)).toSatisfy(is(WHITE))
    })

    it('never runs expressions carried by an animation', async () => {
      const data = movingSquareLottie({ x: 'globalThis.__lottieExpression = 1; var $bm_rt = 100;' })
      const still = await render([lottie({ animationData: data })], 0)
      expect(await still.page.evaluate(() => (window as { __lottieExpression?: number }).__lottieExpression)).toBeUndefined()
      expect(still.pixel(squareAt(0).x, 200)).toSatisfy(is(RED))
    })
  })
})
