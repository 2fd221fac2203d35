import { describe, expect, it } from 'vitest'
import { gridHeight, gridRowHeight, visibleCells } from './gridWindow'

// 3 columns of 4:5 cards, 312 px wide with 6 px gaps: cards 100 × 125, a row every 131 px.
const m = { columns: 3, width: 312, gap: 6, aspect: 1.25 }

describe('preset grid window', () => {
  it('measures rows and the whole grid', () => {
    expect(gridRowHeight(m)).toBe(125)
    expect([gridHeight(m, 0), gridHeight(m, 1), gridHeight(m, 3), gridHeight(m, 4), gridHeight(m, 149)]).toEqual([0, 125, 125, 256, 50 * 131 - 6])
  })

  it.each([
    // [top, bottom, overscan, expected]: top and bottom of the view in pixels from the grid's top
    ['grid starting below the view', -500, -10, 1, { start: 0, end: 0, offset: 0 }],
    ['view past the grid', 7000, 7500, 1, { start: 0, end: 0, offset: 0 }],
    ['grid starting half-way down the view', -300, 300, 0, { start: 0, end: 9, offset: 0 }],
    ['a view ending exactly on a row edge', 0, 262, 0, { start: 0, end: 6, offset: 0 }],
    ['a row either side', 262, 524, 1, { start: 3, end: 15, offset: 131 }],
    ['last rows, short last row', 6300, 7000, 1, { start: 141, end: 149, offset: 47 * 131 }],
  ])('%s', (_, top, bottom, overscan, expected) => {
    expect(visibleCells(m, 149, top, bottom, overscan)).toEqual(expected)
  })

  it('shows nothing before the grid is measured', () => {
    expect(visibleCells({ ...m, width: 0 }, 149, 0, 1000)).toEqual({ start: 0, end: 0, offset: 0 })
  })
})
