import { describe, expect, it } from 'vitest'
import { bezier } from './bezier'
import { Easing } from './easing'
import { interpolate, type InterpolateOptions } from './interpolate'
import { measureSpring, spring } from './spring'

describe('interpolate', () => {
  it.each<[string, number, number[], number[], InterpolateOptions, number]>([
    ['inside a segment', 5, [0, 10], [0, 100], {}, 50],
    ['extends by default on the left', -5, [0, 10], [0, 100], {}, -50],
    ['extends by default on the right', 15, [0, 10], [0, 100], {}, 150],
    ['clamps left', -5, [0, 10], [0, 100], { extrapolateLeft: 'clamp' }, 0],
    ['clamps right', 15, [0, 10], [0, 100], { extrapolateRight: 'clamp' }, 100],
    ['identity on the right returns the input', 15, [0, 10], [0, 100], { extrapolateRight: 'identity' }, 15],
    ['decreasing output range', 2.5, [0, 10], [1, 0], {}, 0.75],
    ['several segments pick the right one', 15, [0, 10, 20], [0, 100, 0], {}, 50],
    ['exactly on an inner point', 10, [0, 10, 20], [0, 100, 0], {}, 100],
    ['extends the last segment', 30, [0, 10, 20], [0, 100, 0], {}, -100],
    ['eases inside the segment', 5, [0, 10], [0, 8], { easing: (t) => t * t }, 2],
    ['flat output', 7, [0, 10], [3, 3], {}, 3],
    ['open-ended input range keeps its start', 100, [0, Infinity], [4, 9], {}, 4],
  ])('%s', (_, x, inR, outR, opts, expected) => {
    expect(interpolate(x, inR, outR, opts)).toBeCloseTo(expected, 9)
  })

  it.each<[string, number[], number[], RegExp]>([
    ['decreasing input range', [10, 0], [0, 1], /strictly increasing/],
    ['non-monotonic input range', [0, 10, 5], [0, 1, 2], /strictly increasing/],
    ['repeated input value', [0, 0], [0, 1], /strictly increasing/],
    ['one value only', [0], [0], /at least 2/],
    ['ranges of different length', [0, 1, 2], [0, 1], /differ in length/],
    ['NaN in the output range', [0, 1], [0, NaN], /finite/],
  ])('refuses a %s', (_, inR, outR, message) => {
    expect(() => interpolate(0.5, inR, outR)).toThrow(message)
  })
})

describe('Easing', () => {
  const curves: [string, (t: number) => number, boolean][] = [
    ['linear', Easing.linear, true],
    ['ease', Easing.ease, true],
    ['quad', Easing.quad, true],
    ['cubic', Easing.cubic, true],
    ['poly(4)', Easing.poly(4), true],
    ['sin', Easing.sin, true],
    ['circle', Easing.circle, true],
    ['exp', Easing.exp, true],
    ['bounce', Easing.bounce, false],
    ['elastic', Easing.elastic(1), false],
    ['back', Easing.back(), false],
    ['out(cubic)', Easing.out(Easing.cubic), true],
    ['inOut(quad)', Easing.inOut(Easing.quad), true],
    ['bezier(0.25, 0.1, 0.25, 1)', bezier(0.25, 0.1, 0.25, 1), true],
  ]
  it.each(curves)('%s starts at 0 and ends at 1', (_, f) => {
    expect(f(0)).toBeCloseTo(0, 3)
    expect(f(1)).toBeCloseTo(1, 6)
  })
  it.each(curves.filter(([, , monotonic]) => monotonic))('%s never goes back', (_, f) => {
    for (let i = 1; i <= 100; i++) expect(f(i / 100)).toBeGreaterThanOrEqual(f((i - 1) / 100) - 1e-9)
  })

  it.each([
    ['ease(0.5)', Easing.ease(0.5), 0.3153],
    ['cubic(0.5)', Easing.cubic(0.5), 0.125],
    ['out(cubic)(0.5)', Easing.out(Easing.cubic)(0.5), 0.875],
    ['inOut(cubic)(0.25)', Easing.inOut(Easing.cubic)(0.25), 0.0625],
    ['bezier(0.5,1.25,0.5,1)(0.5)', bezier(0.5, 1.25, 0.5, 1)(0.5), 0.96875],
    ['back undershoots', Math.min(...Array.from({ length: 50 }, (_, i) => Easing.back()(i / 50))), -0.1],
  ])('%s', (_, value, expected) => expect(value).toBeCloseTo(expected, 2))

  it('bezier matches the CSS curve it names', () => {
    // CSS "ease-in-out" is symmetric about its midpoint.
    const f = bezier(0.42, 0, 0.58, 1)
    for (const t of [0.1, 0.3, 0.45]) expect(f(t) + f(1 - t)).toBeCloseTo(1, 5)
    expect(f(0.5)).toBeCloseTo(0.5, 6)
  })

  it('bezier refuses x values outside [0, 1]', () => {
    expect(() => bezier(-0.1, 0, 0.5, 1)).toThrow(/\[0, 1\]/)
    expect(() => bezier(0.5, 0, 1.2, 1)).toThrow(/\[0, 1\]/)
  })
})

describe('spring', () => {
  // The default spring (mass 1, stiffness 100, damping 10) comes within 0.5 % for good after ≈ 0.917 s.
  it.each([
    [24, 23],
    [30, 28],
    [60, 56],
  ])('settles at the first frame past the same moment at %i fps (frame %i)', (fps, settle) => {
    expect(measureSpring({ fps })).toBe(settle)
    expect(Math.abs(spring({ frame: settle, fps }) - 1)).toBeLessThan(0.005)
    expect(Math.abs(spring({ frame: settle - 1, fps }) - 1)).toBeGreaterThanOrEqual(0.005)
    for (let f = settle; f < settle + 3 * fps; f++) expect(Math.abs(spring({ frame: f, fps }) - 1)).toBeLessThan(0.005)
  })

  it('describes the same motion in time at every frame rate', () => {
    for (const seconds of [0.25, 0.5, 1]) {
      expect(spring({ frame: seconds * 24, fps: 24 })).toBeCloseTo(spring({ frame: seconds * 60, fps: 60 }), 9)
    }
  })

  it('overshoots when bouncy, not when clamped or heavily damped', () => {
    const peak = (config: object) => Math.max(...Array.from({ length: 120 }, (_, f) => spring({ frame: f, fps: 60, config })))
    expect(peak({})).toBeGreaterThan(1.05)
    expect(peak({ overshootClamping: true })).toBe(1)
    expect(peak({ damping: 40 })).toBeLessThanOrEqual(1)
  })

  it('starts at from, honours delay and maps onto [from, to]', () => {
    expect(spring({ frame: 0, fps: 30, from: 10, to: 20 })).toBe(10)
    expect(spring({ frame: 10, fps: 30, delay: 10, from: 10, to: 20 })).toBe(10)
    expect(spring({ frame: 600, fps: 30, from: 10, to: 20 })).toBeCloseTo(20, 6)
  })

  it('stretches to a requested length', () => {
    const end = spring({ frame: 20, fps: 30, durationInFrames: 20 })
    expect(Math.abs(end - 1)).toBeLessThan(0.005)
    expect(Math.abs(spring({ frame: 10, fps: 30, durationInFrames: 20 }) - 1)).toBeGreaterThan(0.005)
  })

  it.each([
    [{ mass: 0 }, /mass/],
    [{ stiffness: -1 }, /stiffness/],
    [{ damping: -1 }, /damping/],
  ])('refuses the physically meaningless config %o', (config, message) => {
    expect(() => spring({ frame: 1, fps: 30, config })).toThrow(message)
  })

  it('refuses to measure a spring that never settles', () => {
    expect(() => measureSpring({ fps: 30, config: { damping: 0 } })).toThrow(/never settles/)
  })
})
