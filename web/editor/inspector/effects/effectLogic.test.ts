import { describe, expect, it } from 'vitest'
import {
  LOTTIE_CUSTOM_OPTION,
  backgroundSegmentRanges,
  lottieSourcePatch,
  lottieSourceValue,
  transitionDirectionPatch,
  transitionDuration,
  transitionDurationRange,
} from './effectLogic'

const builtIns = [
  { name: 'Confetti', src: '/lottie/confetti.json' },
  { name: 'Trophy', src: '/lottie/trophy.json' },
]

describe('Lottie source', () => {
  it.each([
    ['a built-in', { src: '/lottie/trophy.json' }, '/lottie/trophy.json'],
    ['a typed address', { src: 'https://x.test/a.json' }, LOTTIE_CUSTOM_OPTION],
    ['an imported file', { src: '/lottie/trophy.json', animationData: {} }, LOTTIE_CUSTOM_OPTION],
  ])('%s', (_, layer, value) => {
    expect(lottieSourceValue(layer, builtIns)).toBe(value)
  })

  it('a built-in replaces an imported file and names the layer; the custom choice changes nothing', () => {
    const patch = lottieSourcePatch('/lottie/confetti.json', builtIns)!
    expect(patch).toEqual({ src: '/lottie/confetti.json', name: 'Confetti', animationData: undefined })
    expect('animationData' in patch).toBe(true)
    expect(lottieSourcePatch(LOTTIE_CUSTOM_OPTION, builtIns)).toBeUndefined()
  })
})

describe('transition', () => {
  it.each([
    [30, 90],
    [1, 6],
    [60, 180],
  ])('at %i fps the duration runs 4..%i', (fps, max) => {
    expect(transitionDurationRange(fps)).toEqual({ min: 4, max })
  })

  it('a direction also renames and re-eases the fade; lengths stay at least 4 frames', () => {
    expect(transitionDirectionPatch('in')).toEqual({ direction: 'in', name: 'Fade in', easing: 'easeOut' })
    expect(transitionDirectionPatch('out')).toEqual({ direction: 'out', name: 'Fade out', easing: 'easeIn' })
    expect([2, 4.5, 10].map(transitionDuration)).toEqual([4, 5, 10])
  })
})

describe('background segment ranges', () => {
  it.each([
    ['120 frames in 600', { startFrame: 0, durationInFrames: 120, rampInFrames: 10, rampOutFrames: 10 }, 600, 480, [21, 600], 60],
    ['stored past the end stays reachable', { startFrame: 590, durationInFrames: 30, rampInFrames: 0, rampOutFrames: 0 }, 600, 590, [8, 30], 15],
    ['long ramps raise the shortest length', { startFrame: 0, durationInFrames: 40, rampInFrames: 20, rampOutFrames: 20 }, 100, 60, [41, 100], 20],
  ])('%s', (_, g, n, startMax, [lengthMin, lengthMax], rampMax) => {
    const r = backgroundSegmentRanges(g, n)
    expect(r.start).toEqual({ min: 0, max: startMax })
    expect(r.length).toEqual({ min: lengthMin, max: lengthMax })
    expect(r.ramp).toEqual({ min: 0, max: rampMax })
  })
})
