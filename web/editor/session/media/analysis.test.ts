import { describe, expect, it } from 'vitest'
import { peaksFromChannels } from './computePeaks'
import { paletteBackground, paletteFromPixels } from './palette'

describe('peaksFromChannels', () => {
  const tone = (n: number, f: (i: number) => number) => Float32Array.from({ length: n }, (_, i) => f(i))

  it('gives 50 peaks over 882-sample buckets for 1 s of 44.1 kHz stereo', () => {
    const left = tone(44100, (i) => Math.sin(i / 10) * 0.8)
    const peaks = peaksFromChannels([left, left], 44100, 50)
    expect(peaks).toHaveLength(50)
    expect(Math.max(...peaks)).toBeCloseTo(0.8, 2)
  })

  it('cancels opposite channels to 0 and keeps a partial last bucket', () => {
    const left = tone(1000, () => 0.5)
    const right = tone(1000, () => -0.5)
    expect(peaksFromChannels([left, right], 100 * 50, 50)).toEqual(new Array(10).fill(0))
    expect(peaksFromChannels([tone(150, (i) => (i === 149 ? -0.25 : 0))], 5000, 50)).toEqual([0, 0.25])
  })
})

describe('paletteFromPixels', () => {
  const pixels = (...runs: [number, number, number, number, number][]) => {
    const out: number[] = []
    for (const [n, r, g, b, a] of runs) for (let i = 0; i < n; i++) out.push(r, g, b, a)
    return Uint8ClampedArray.from(out)
  }

  it('gives a uniform colour itself, not the centre of its band', () => {
    expect(paletteFromPixels([pixels([2304, 200, 40, 10, 255])])).toEqual(['#c8280a'])
  })

  it('gives nothing for transparent frames or bands of 4 pixels or fewer', () => {
    expect(paletteFromPixels([pixels([100, 255, 0, 0, 127])])).toEqual([])
    expect(paletteFromPixels([pixels([4, 255, 0, 0, 255])])).toEqual([])
  })

  it('keeps the most crowded bands and orders them dark to light', () => {
    const frame = pixels([50, 250, 250, 250, 255], [40, 10, 10, 10, 255], [30, 0, 0, 250, 255], [20, 0, 250, 0, 255], [10, 250, 0, 0, 255], [6, 128, 128, 128, 255])
    expect(paletteFromPixels([frame], 3)).toEqual(['#0a0a0a', '#0000fa', '#fafafa'])
  })
})

describe('paletteBackground', () => {
  it.each([
    [[], { kind: 'solid', color: '#0a0a0a' }],
    [['#123456'], { kind: 'solid', color: '#123456' }],
    [['#000000', '#808080', '#ffffff'], { kind: 'gradient', angle: 135, stops: [{ color: '#000000', offset: 0 }, { color: '#808080', offset: 0.5 }, { color: '#ffffff', offset: 1 }] }],
  ])('%j', (palette, background) => {
    expect(paletteBackground(palette)).toEqual(background)
  })
})
