import { describe, expect, it } from 'vitest'
import { devicePositionRanges } from '@/model/editRanges'
import { DEVICE_MOCKUPS } from '@/composition/devices/deviceMockups'
import { truncatedPercentText } from '../format'
import { allowedEffects, animationDurationMax, defaultLayerAnimation, shownAnimation } from '../layerAnimation'
import { fadeFrames, hasNotch, isOffCanvas, trimStartMaxSeconds } from './mediaLogic'

describe('intro and outro', () => {
  it('a new animation lasts half a second, easing out on the way in and in on the way out', () => {
    expect(defaultLayerAnimation('fade', 60)).toEqual({ effect: 'fade', durationInFrames: 30, easing: 'easeOut' })
    expect(defaultLayerAnimation('blur', 25, 'outro')).toEqual({ effect: 'blur', durationInFrames: 13, easing: 'easeIn' })
    expect(shownAnimation(undefined, 'outro')).toEqual({ effect: 'none', durationInFrames: 0, easing: 'easeIn' })
  })

  it.each([
    [1, 30, 2],
    [120, 60, 120],
    [600, 60, 240],
  ])('duration of a %i-frame layer at %i fps runs up to %i', (limit, fps, max) => {
    expect(animationDurationMax(limit, fps)).toBe(max)
  })

  it('offers "Lid fold" only for a device with a base', () => {
    const withLid = (id: keyof typeof DEVICE_MOCKUPS) => allowedEffects('intro', DEVICE_MOCKUPS[id].base !== undefined).includes('lid')
    expect(withLid('macbook-pro')).toBe(true)
    expect(withLid('pixel-8')).toBe(false)
    expect(allowedEffects('outro')).toContain('scale-out')
    expect(allowedEffects('intro')).not.toContain('scale-out')
    // a stored effect the device does not offer stays listed, once
    expect(allowedEffects('intro', false, 'lid').at(-1)).toBe('lid')
    expect(allowedEffects('intro', true, 'lid').filter((e) => e === 'lid')).toHaveLength(1)
    expect(allowedEffects('outro', false, 'scale-in').at(-1)).toBe('scale-in')
  })
})

describe('media fields', () => {
  it.each([
    [0.29, '28%'],
    [0.5, '50%'],
    [1, '100%'],
  ])('opacity %d shows %s', (v, text) => {
    expect(truncatedPercentText(v)).toBe(text)
  })

  it.each([
    ['3 s fade in beside a 0.5 s fade out on a 2 s layer', 3, 30, 60, 15, 45],
    ['within the room left', 1, 30, 60, 15, 30],
    ['never negative', -1, 30, 60, 0, 0],
    ['no room at all', 1, 30, 60, 80, 0],
  ])('%s', (_, seconds, fps, length, other, frames) => {
    expect(fadeFrames(seconds, fps, length, other)).toBe(frames)
  })

  it.each([
    [10, 4, 6],
    [undefined, 4, 3600],
    [3, 4, 0.01],
  ])('source %s s under a %i s layer: trim start up to %d s', (source, layer, max) => {
    expect(trimStartMaxSeconds(source, layer)).toBe(max)
  })
})

describe('device placement', () => {
  const frame = { width: 1080, height: 1920 }
  it.each([
    [0, 0, false, 1080],
    [700, 0, true, 1080],
    [1500, 0, true, 1600],
    [0, -961, true, 1080],
  ])('at (%i, %i): off canvas %s, X range ±%i', (x, y, off, reach) => {
    expect(isOffCanvas({ x, y }, frame)).toBe(off)
    expect(devicePositionRanges(frame, { x, y }).x).toEqual({ min: -reach, max: reach })
  })

  it('offers hiding the notch only where there is one', () => {
    expect(['macbook-pro', 'iphone-15', 'pixel-8', 'ipad-pro'].map((m) => hasNotch(m as never))).toEqual([true, true, false, false])
  })
})
