import { describe, expect, it } from 'vitest'
import { audioMediaRange, audioVolumeAt, splitVolume } from './audioVolumeAt'

const layer = (over = {}) => ({ volume: 1, durationInFrames: 100, fadeInFrames: 10, fadeOutFrames: 20, trimStartFrame: 0, ...over })

describe('audio volume with fades', () => {
  it.each<[string, object, number, number]>([
    ['silent on the first frame of a fade-in', {}, 0, 0],
    ['half way into the fade-in', {}, 5, 0.5],
    ['full between the fades', {}, 50, 1],
    ['half way through the fade-out', {}, 90, 0.5],
    ['fades scale a volume above 1', { volume: 2 }, 5, 1],
    ['no fades: constant, even past the end', { fadeInFrames: 0, fadeOutFrames: 0, volume: 1.5 }, 0, 1.5],
    ['negative fades count as none', { fadeInFrames: -5, fadeOutFrames: -5, volume: 0.7 }, 0, 0.7],
    ['overlapping fades take the quieter', { durationInFrames: 10, fadeInFrames: 10, fadeOutFrames: 10 }, 8, 0.2],
    ['missing fades count as none', { fadeInFrames: undefined, fadeOutFrames: undefined }, 0, 1],
    ['an unusable volume is silent', { volume: Number.NaN }, 50, 0],
  ])('%s', (_, over, frame, expected) => expect(audioVolumeAt(layer(over), frame)).toBeCloseTo(expected, 9))

  it('plays from the trim point for the layer length, a negative trim read as 0', () => {
    expect(audioMediaRange(layer({ trimStartFrame: 30 }))).toEqual({ startFrom: 30, endAt: 130 })
    expect(audioMediaRange(layer({ trimStartFrame: -4 }))).toEqual({ startFrom: 0, endAt: 100 })
  })

  it.each<[number, number, number]>([
    [0.4, 0.4, 1],
    [1, 1, 1],
    [2.5, 1, 2.5],
    [-1, 0, 1],
  ])('volume %d is %d on the element times %d after it', (v, element, gain) => expect(splitVolume(v)).toEqual({ element, gain }))
})
