import { describe, expect, it } from 'vitest'
import { rowOffsets, visibleRowRange } from './rowWindow'

describe('row window', () => {
  it('places rows by the sum of the heights above them', () => {
    expect(rowOffsets([44, 28, 44])).toEqual([0, 44, 72, 116])
    expect(rowOffsets([])).toEqual([0])
  })

  // ten rows of 40 px: row i spans [40i, 40i + 40)
  const tens = rowOffsets(Array(10).fill(40))
  it.each([
    ['the top, no margin', 0, 100, 0, { start: 0, end: 3 }],
    ['a row touching the bottom edge is left out', 0, 80, 0, { start: 0, end: 2 }],
    ['a row touching the top edge is left out', 80, 160, 0, { start: 2, end: 4 }],
    ['scrolled into the middle', 130, 250, 0, { start: 3, end: 7 }],
    ['the margin adds rows either side', 130, 250, 50, { start: 2, end: 8 }],
    ['the margin stops at the ends', 0, 400, 1000, { start: 0, end: 10 }],
    ['a viewport taller than the rows', 0, 2000, 0, { start: 0, end: 10 }],
    ['scrolled past the end (content shrank)', 900, 1000, 0, { start: 10, end: 10 }],
    ['an unmeasured viewport', 0, 0, 0, { start: 0, end: 0 }],
  ])('%s', (_, top, bottom, overscan, range) => {
    expect(visibleRowRange(tens, top, bottom, overscan)).toEqual(range)
  })

  it('finds rows of mixed heights', () => {
    const offsets = rowOffsets([28, 160, 28, 44]) // [0,28) [28,188) [188,216) [216,260)
    expect(visibleRowRange(offsets, 30, 190, 0)).toEqual({ start: 1, end: 3 })
    expect(visibleRowRange(offsets, 200, 201, 0)).toEqual({ start: 2, end: 3 })
  })

  it('draws nothing for no rows', () => {
    expect(visibleRowRange([0], 0, 500)).toEqual({ start: 0, end: 0 })
  })
})
