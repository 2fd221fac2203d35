import { describe, expect, it } from 'vitest'
import type { Layer, LayerAnimation } from '@/model/project'
import { drawOrder } from './drawOrder'
import { introOutroEasing, motionEasing } from './easingMaps'
import { introOutroStyle, NEUTRAL_STYLE } from './introOutroStyle'

describe('easing maps', () => {
  it.each<[string, (t: number) => number, number, number]>([
    ['intro easeIn', introOutroEasing('easeIn'), 0.5, 0.3154],
    ['intro easeOut mirrors easeIn', introOutroEasing('easeOut'), 0.5, 1 - 0.3154],
    ['intro easeInOut', introOutroEasing('easeInOut'), 0.25, 0.3154 / 2],
    ['intro easeInOut passes the middle', introOutroEasing('easeInOut'), 0.5, 0.5],
    ['intro spring overshoots', introOutroEasing('spring'), 0.5, 0.96875],
    ['intro unknown is linear', introOutroEasing('wobble'), 0.3, 0.3],
    ['motion easeIn is cubic', motionEasing('easeIn'), 0.5, 0.125],
    ['motion easeOut', motionEasing('easeOut'), 0.5, 0.875],
    ['motion easeInOut', motionEasing('easeInOut'), 0.25, 0.0625],
    ['motion easeInOut upper half', motionEasing('easeInOut'), 0.75, 0.9375],
    ['motion unknown is easeInOut', motionEasing('wobble'), 0.25, 0.0625],
    ['motion without a name is easeInOut', motionEasing(), 0.25, 0.0625],
    ['motion linear', motionEasing('linear'), 0.3, 0.3],
  ])('%s', (_, f, t, expected) => expect(f(t)).toBeCloseTo(expected, 4))

  it('both spring curves rise above 1 before settling at 1', () => {
    for (const f of [introOutroEasing('spring'), motionEasing('spring')]) {
      expect(Math.max(...Array.from({ length: 101 }, (_, i) => f(i / 100)))).toBeGreaterThan(1)
      expect(f(1)).toBe(1)
    }
  })

  it('reuses the curve built for a name', () => {
    expect(introOutroEasing('spring')).toBe(introOutroEasing('spring'))
    expect(motionEasing('spring')).toBe(motionEasing('spring'))
  })

  it('does not mistake object keys for easing names', () => {
    expect(introOutroEasing('toString')(0.3)).toBe(0.3)
    expect(motionEasing('constructor')(0.25)).toBeCloseTo(0.0625, 6)
  })
})

const anim = (effect: string, durationInFrames: number, easing = 'linear') =>
  ({ effect, durationInFrames, easing }) as LayerAnimation

describe('introOutroStyle', () => {
  it.each<[string, number, number, LayerAnimation | undefined, LayerAnimation | undefined, Partial<typeof NEUTRAL_STYLE>]>([
    ['no animations', 5, 100, undefined, undefined, NEUTRAL_STYLE],
    ['fade in halfway', 5, 100, anim('fade', 10), undefined, { opacity: 0.5 }],
    ['intro over', 10, 100, anim('fade', 10), undefined, NEUTRAL_STYLE],
    ['intro longer than the layer runs over the layer', 5, 10, anim('fade', 30), undefined, { opacity: 0.5 }],
    ['slide-up', 5, 100, anim('slide-up', 10), undefined, { opacity: 0.5, transform: 'translate3d(0, 50%, 0) scale(1)' }],
    ['slide-down', 5, 100, anim('slide-down', 10), undefined, { opacity: 0.5, transform: 'translate3d(0, -50%, 0) scale(1)' }],
    ['slide-left', 5, 100, anim('slide-left', 10), undefined, { opacity: 0.5, transform: 'translate3d(50%, 0, 0) scale(1)' }],
    ['slide-right', 5, 100, anim('slide-right', 10), undefined, { opacity: 0.5, transform: 'translate3d(-50%, 0, 0) scale(1)' }],
    ['scale-in', 5, 100, anim('scale-in', 10), undefined, { opacity: 0.5, transform: 'translate3d(0,0,0) scale(0.9)' }],
    ['scale-out', 5, 100, anim('scale-out', 10), undefined, { opacity: 0.5, transform: 'translate3d(0,0,0) scale(1.05)' }],
    ['blur', 5, 100, anim('blur', 10), undefined, { opacity: 0.5, filter: 'blur(12px)' }],
    ['lid is drawn by the device', 5, 100, anim('lid', 10), undefined, NEUTRAL_STYLE],
    ['unknown effect', 5, 100, anim('spin', 10), undefined, NEUTRAL_STYLE],
    ['zero-length intro', 0, 100, anim('fade', 0), undefined, NEUTRAL_STYLE],
    ['outro not yet', 90, 100, undefined, anim('fade', 10), NEUTRAL_STYLE],
    ['outro halfway', 95, 100, undefined, anim('fade', 10), { opacity: 0.5 }],
    ['outro on the last drawn frame', 99, 100, undefined, anim('fade', 10), { opacity: expect.closeTo(0.1, 9) as unknown as number }],
    [
      'overlapping windows: opacities multiply, the intro moves, filters add',
      5,
      10,
      anim('slide-up', 10),
      anim('blur', 10),
      { opacity: 0.25, transform: 'translate3d(0, 50%, 0) scale(1)', filter: 'blur(12px)' },
    ],
  ])('%s', (_, f, d, intro, outro, expected) => {
    expect(introOutroStyle(f, d, intro, outro)).toEqual({ ...NEUTRAL_STYLE, ...expected })
  })

  it('an eased fade starts invisible and shows on the next frame', () => {
    expect(introOutroStyle(0, 60, anim('fade', 20, 'easeInOut')).opacity).toBe(0)
    expect(introOutroStyle(1, 60, anim('fade', 20, 'easeInOut')).opacity).toBeGreaterThan(0)
  })

  it('an unknown easing gives a linear intro', () => {
    expect(introOutroStyle(5, 60, anim('fade', 20, 'wobble')).opacity).toBe(0.25)
  })
})

const layer = (id: string, type: string, extra: object = {}) =>
  ({ id, type, name: id, startFrame: 0, durationInFrames: 30, transitions: [], ...extra }) as unknown as Layer

describe('drawOrder', () => {
  const ids = (layers: Layer[]) => drawOrder({ layers }).map((l) => l.id)

  it('puts behind-device text first and transitions last, keeping document order in each group', () => {
    const layers = [
      layer('fade', 'transition'),
      layer('device', 'device', { videoLayerIds: [] }),
      layer('title', 'text', { behindDevices: false }),
      layer('back1', 'text', { behindDevices: true }),
      layer('shape', 'shape'),
      layer('back2', 'text', { behindDevices: true }),
      layer('wipe', 'transition'),
    ]
    expect(ids(layers)).toEqual(['back1', 'back2', 'device', 'title', 'shape', 'fade', 'wipe'])
  })

  it('leaves out hidden layers and videos that a device shows, even a hidden device or one that starts later', () => {
    const layers = [
      layer('v1', 'video'),
      layer('v2', 'screen-recording'),
      layer('v3', 'video'),
      layer('phone', 'device', { videoLayerIds: ['v1'], startFrame: 100 }),
      layer('tablet', 'device', { videoLayerIds: ['v2'], hidden: true }),
      layer('music', 'audio', { hidden: true }),
    ]
    expect(ids(layers)).toEqual(['v3', 'phone'])
  })

  it('skips layers shorter than one frame', () => {
    expect(ids([layer('a', 'shape', { durationInFrames: 0.4 }), layer('b', 'shape', { durationInFrames: 1 }), layer('c', 'text', { durationInFrames: 0 })])).toEqual(['b'])
  })
})
