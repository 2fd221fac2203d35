import { describe, expect, it } from 'vitest'
import { effectiveMax, leadingNumber, typedSliderValue } from './sliderValue'

describe('typedSliderValue', () => {
  const length = { value: 90, min: 6, max: 600, step: 1, display: '1.50s' }
  const percent = { value: 0.5, min: 0, max: 1, step: 0.01, display: '50%' }
  it.each([
    ['seconds over frames', '2', length, 120],
    ['units after the number are ignored', '2.5 s', length, 150],
    ['clamped to the top', '99', length, 600],
    ['whole frames when the step is 1', '1.01', length, 61],
    ['ratio of a percent field', '70', percent, 0.7],
    ['a zero display takes the number itself', '50', { ...percent, value: 0, display: '0%' }, 1],
    ['the unit factor wins over the display', '50', { ...percent, value: 0, display: '0%', unitFactor: 0.01 }, 0.5],
    ['a truncated display does not skew a unit-factor field', '50', { ...percent, value: 0.333, display: '33%', unitFactor: 0.01 }, 0.5],
    ['the display equal to the value is no ratio', '7', { value: 3, min: 0, max: 10, step: 1, display: '3' }, 7],
    ['negative numbers', '-20°', { value: 0, min: -45, max: 45, step: 1, display: '0°' }, -20],
  ])('%s', (_, text, bounds, expected) => {
    expect(typedSliderValue(text, bounds)).toBeCloseTo(expected, 10)
  })

  it.each(['abc', '', ' s', '-'])('"%s" means nothing', (text) => {
    expect(typedSliderValue(text, length)).toBeNull()
  })

  it('an empty range still runs one step above its minimum', () => {
    expect(effectiveMax(5, 5, 1)).toBe(6)
    expect(effectiveMax(5, 2, 0.5)).toBe(5.5)
    expect(typedSliderValue('9', { value: 5, min: 5, max: 5, step: 1, display: '5' })).toBe(6)
  })

  it('reads the leading number only', () => {
    expect(leadingNumber('1.50s')).toBe(1.5)
    expect(leadingNumber('.5x')).toBe(0.5)
    expect(leadingNumber('x1')).toBeNaN()
  })
})
