import { describe, expect, it } from 'vitest'
import { rampBarParts } from './RampBar'

describe('ramp bar', () => {
  it.each([
    ['ramps around a hold', 10, 30, 100, { in: 10, hold: 60, out: 30 }],
    ['ramps that fill it leave no hold', 60, 60, 100, { in: 60, hold: 0, out: 60 }],
    ['a zero length counts as one frame', 0, 0, 0, { in: 0, hold: 100, out: 0 }],
  ])('%s', (_, rampIn, rampOut, length, parts) => {
    expect(rampBarParts(rampIn, rampOut, length)).toEqual(parts)
  })
})
