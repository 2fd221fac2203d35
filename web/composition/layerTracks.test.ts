import { describe, expect, it } from 'vitest'
import { hasDrawnTrack, trackShiftAt } from './layerTracks'

// a block wrote the track over its layer's span, frames 4..24 of the block
const sweep = { property: 'translateX', fromFrame: 4, toFrame: 24, fromValue: -1000, toValue: 1000, easing: 'linear' as const }

describe('layer tracks', () => {
  it.each([
    [-5, -1000],
    [0, -1000],
    [5, -500],
    [10, 0],
    [20, 1000],
    [90, 1000],
  ])('at frame %i of the layer the sweep is at %i px', (frame, x) => {
    expect(trackShiftAt([sweep], frame)).toBeCloseTo(x)
  })

  it('draws translateX only, and eases', () => {
    const other = { ...sweep, property: 'opacity' }
    expect(hasDrawnTrack([other])).toBe(false)
    expect(trackShiftAt([other], 10)).toBe(0)
    expect(trackShiftAt([{ ...sweep, easing: 'easeIn' }], 5)).toBeLessThan(-500)
  })
})
