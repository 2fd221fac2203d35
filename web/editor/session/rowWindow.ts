// Which timeline rows are drawn: only those in the scroll viewport and a margin around it, so a
// long project keeps few rows in the page. Rows have known heights, so their places are sums.

/** Extra pixels drawn above and below the viewport, so a quick scroll shows no empty strip. */
export const ROW_OVERSCAN_PX = 240

/** The top of every row, and after the last the total height: `offsets[i]` is row i's top. */
export function rowOffsets(heights: readonly number[]): number[] {
  const offsets = new Array<number>(heights.length + 1)
  offsets[0] = 0
  for (let i = 0; i < heights.length; i++) offsets[i + 1] = offsets[i] + heights[i]
  return offsets
}

export interface RowRange {
  /** First row drawn. */
  start: number
  /** One past the last row drawn. */
  end: number
}

/** The first index in [lo, hi) whose offset passes `test` (offsets grow, so the test flips once); hi if none. */
function firstWhere(offsets: readonly number[], lo: number, hi: number, test: (offset: number) => boolean): number {
  while (lo < hi) {
    const mid = (lo + hi) >> 1
    if (test(offsets[mid])) hi = mid
    else lo = mid + 1
  }
  return lo
}

/**
 * The rows that reach into [viewTop − overscan, viewBottom + overscan), both in pixels from the top
 * of the first row. A row touching the band only at an edge is left out.
 */
export function visibleRowRange(offsets: readonly number[], viewTop: number, viewBottom: number, overscan = ROW_OVERSCAN_PX): RowRange {
  const count = offsets.length - 1
  if (count <= 0) return { start: 0, end: 0 }
  const top = viewTop - overscan
  const bottom = Math.max(top, viewBottom + overscan)
  // from the first row whose bottom is below the band's top, to the first whose top is at or past its bottom
  const start = firstWhere(offsets, 1, count + 1, (o) => o > top) - 1
  const end = Math.max(start, Math.min(count, firstWhere(offsets, 0, count + 1, (o) => o >= bottom)))
  return { start, end }
}
