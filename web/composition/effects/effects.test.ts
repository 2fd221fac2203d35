import { describe, expect, it } from 'vitest'
import { newShapeLayer } from '@/model/layerDefaults'
import type { ShapeLayer } from '@/model/project'
import { shapeBoxAt } from './boxes'
import { focusGeometry } from './focusMask'
import { hexToRgba } from './hexToRgba'
import { loadLottieData, lottiePlayback } from './lottieSource'
import { transitionOpacityAt } from './transitionOpacity'

const shape = (over: Partial<ShapeLayer> = {}): ShapeLayer => ({
  ...newShapeLayer({ id: 's', fps: 30 }),
  name: 'Shape',
  durationInFrames: 60,
  borderColor: '#ffffff',
  borderRadius: 200,
  ...over,
})

describe('hexToRgba', () => {
  it.each([
    ['#7C5CFF', 0.85, 'rgba(124, 92, 255, 0.85)'],
    ['#abc', 1, 'rgba(170, 187, 204, 1)'],
    ['  ff0000 ', 2, 'rgba(255, 0, 0, 1)'],
    ['#11223344', 0.5, 'rgba(17, 34, 51, 0.5)'],
    ['#1234', 0.5, '#1234'],
    ['#12345', 0.5, '#12345'],
    ['rebeccapurple', 0.5, 'rebeccapurple'],
    ['#ggg', 0.5, '#ggg'],
  ])('%s at %s', (color, alpha, css) => {
    expect(hexToRgba(color, alpha)).toBe(css)
  })
})

describe('shape box', () => {
  it('caps the radius at half the shorter side; an ellipse is a pill', () => {
    expect(shapeBoxAt(shape(), 0).borderRadius).toBe(100)
    expect(shapeBoxAt(shape({ borderRadius: 12 }), 0).borderRadius).toBe(12)
    expect(shapeBoxAt(shape({ shape: 'ellipse', borderRadius: 0 }), 0).borderRadius).toBe(9999)
  })

  it('places the box and adds the intro movement after its own turn', () => {
    const box = shapeBoxAt(shape({ x: 10, y: 20, rotation: 45, intro: { effect: 'slide-up', durationInFrames: 10, easing: 'linear' } }), 5)
    expect(box.transform).toBe('translate(10px, 20px) rotate(45deg) translate3d(0, 50%, 0) scale(1)')
    expect(box.opacity).toBe(0.5)
    expect(box.border).toBe('none')
    expect(shapeBoxAt(shape({ borderWidth: 3, borderColor: '#000' }), 0).border).toBe('3px solid #000')
  })
})

describe('focus geometry', () => {
  it('cuts the hole at the shape centre, defaults and clamps darken and blur', () => {
    const g = focusGeometry(shape({ x: 100, y: -50, width: 200, height: 100, borderRadius: 0 }), 1080, 1920)
    expect(g).toMatchObject({ darken: 0.5, blur: 0, outline: null })
    const svg = decodeURIComponent(g.maskUrl.replace('data:image/svg+xml;utf8,', ''))
    expect(svg).toContain('<rect x="540" y="860" width="200" height="100" rx="0" ry="0" transform="rotate(0 640 910)" fill="black"/>')
    expect(focusGeometry(shape({ focusDarken: 3, focusBlur: -2 }), 100, 100)).toMatchObject({ darken: 1, blur: 0 })
  })

  it('draws the outline outside the hole with the radius grown by the border', () => {
    const g = focusGeometry(shape({ width: 100, height: 60, borderRadius: 10, borderWidth: 4, rotation: 30 }), 400, 400)
    expect(g.outline).toEqual({
      left: 146,
      top: 166,
      width: 108,
      height: 68,
      border: '4px solid #ffffff',
      borderRadius: 14,
      transform: 'rotate(30deg)',
    })
  })
})

describe('transitions', () => {
  const t = (direction: 'in' | 'out', durationInFrames: number) => ({ direction, durationInFrames, easing: 'linear' as const })
  it.each([
    ['out over 2 frames', t('out', 2), [0, 1]],
    ['in over 2 frames', t('in', 2), [1, 0]],
    ['out over 1 frame', t('out', 1), [0, 1]],
    ['out over 5 frames, held after', t('out', 5), [0, 0.25, 0.5, 0.75, 1, 1]],
  ])('%s', (_name, layer, opacities) => {
    expect(opacities.map((_, f) => transitionOpacityAt(layer, f))).toEqual(opacities)
  })
})

describe('lottie sources', () => {
  it('plays at least at 0.1 and backward only for −1', () => {
    expect(lottiePlayback({ speed: 0, direction: 1 })).toEqual({ playbackRate: 0.1, direction: 'forward' })
    expect(lottiePlayback({ speed: 2, direction: -1 })).toEqual({ playbackRate: 2, direction: 'backward' })
  })

  const respond = (status: number, body: unknown): typeof fetch => async () => new Response(JSON.stringify(body), { status })

  it('fetches web addresses as they are and other sources from the public folder', async () => {
    const urls: string[] = []
    const fetchFn: typeof fetch = async (url) => {
      urls.push(String(url))
      return new Response('{"layers":[]}')
    }
    await loadLottieData('https://example.test/a.json', fetchFn)
    await loadLottieData('/lottie/confetti.json', fetchFn)
    expect(urls).toEqual(['https://example.test/a.json', '/lottie/confetti.json'])
  })

  it.each([
    ['a failed response', 'x.json', respond(404, {}), 'HTTP 404'],
    ['JSON that is no animation', 'x.json', respond(200, { hello: 1 }), 'not a Lottie animation'],
    ['a source that is no public path', 'file:///etc/passwd', respond(200, { layers: [] }), 'not a URL'],
  ])('rejects %s', async (_name, src, fetchFn, message) => {
    await expect(loadLottieData(src, fetchFn)).rejects.toThrow(message)
  })
})
