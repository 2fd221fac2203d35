/** A grid of equal cells whose rows are laid out one under another with a gap between them. */
export interface GridMetrics {
  columns: number
  /** Width of the grid in pixels. */
  width: number
  gap: number
  /** Cell height over cell width (4:5 cards: 1.25). */
  aspect: number
}

export function gridRowHeight({ columns, width, gap, aspect }: GridMetrics): number {
  const cell = Math.max(0, (width - gap * (columns - 1)) / columns)
  return cell * aspect
}

export function gridHeight(m: GridMetrics, count: number): number {
  const rows = Math.ceil(count / m.columns)
  return rows === 0 ? 0 : rows * gridRowHeight(m) + (rows - 1) * m.gap
}

/**
 * The cells to render for the part of the grid between `top` and `bottom` (pixels from the grid's
 * top edge; negative when the grid starts below the viewport), with `overscan` whole rows either
 * side so a short scroll never shows an empty row. `end` is exclusive.
 */
export function visibleCells(m: GridMetrics, count: number, top: number, bottom: number, overscan = 1): { start: number; end: number; offset: number } {
  const row = gridRowHeight(m)
  const stride = row + m.gap
  const rows = Math.ceil(count / m.columns)
  if (rows === 0 || row <= 0 || bottom <= 0 || top >= rows * stride) return { start: 0, end: 0, offset: 0 }
  const first = Math.max(0, Math.floor(top / stride) - overscan)
  const last = Math.min(rows - 1, Math.floor(Math.max(0, bottom - 1) / stride) + overscan)
  return { start: first * m.columns, end: Math.min(count, (last + 1) * m.columns), offset: first * stride }
}
