// A picture cut into square cells, one glyph sample per cell, and the comparisons of their ink.

export const CELL = 160

export interface Rgb {
  width: number
  pixel(x: number, y: number): [number, number, number]
}

export interface Cell {
  x: number
  y: number
}

export interface InkMask {
  /** 1 where the cell's pixel is light (white text on black), row by row. */
  bits: Uint8Array
  ink: number
}

export const cellOfFont = (index: number, columns: number): Cell => ({ x: (index % columns) * CELL, y: Math.floor(index / columns) * CELL })
export const cellOfEmoji = (columns: number): Cell => ({ x: 0, y: Math.ceil(18 / columns) * CELL })

export function inkMask(picture: Rgb, cell: Cell): InkMask {
  const bits = new Uint8Array(CELL * CELL)
  let ink = 0
  for (let y = 0; y < CELL; y++) {
    for (let x = 0; x < CELL; x++) {
      const [r, g, b] = picture.pixel(cell.x + x, cell.y + y)
      if (0.299 * r + 0.587 * g + 0.114 * b > 128) {
        bits[y * CELL + x] = 1
        ink++
      }
    }
  }
  return { bits, ink }
}

/** Pixels inked in only one of the two masks, as a share of the pixels inked in either. */
export function maskDifference(a: InkMask, b: InkMask): number {
  let either = 0
  let one = 0
  for (let i = 0; i < a.bits.length; i++) {
    if (a.bits[i] || b.bits[i]) either++
    if (a.bits[i] !== b.bits[i]) one++
  }
  return one / Math.max(1, either)
}

/**
 * Pairs of cells drawn with what looks like one face ("a = b"); empty when every face differs. One
 * face drawn twice differs by under 1 % of its ink, the closest two shipped faces by over 20 %.
 */
export function distinctFaces(masks: InkMask[], names: string[], threshold = 0.1): string[] {
  const same: string[] = []
  for (let i = 0; i < masks.length; i++) {
    for (let j = i + 1; j < masks.length; j++) {
      if (maskDifference(masks[i], masks[j]) < threshold) same.push(`${names[i]} = ${names[j]}`)
    }
  }
  return same
}

/** Pixels of a cell whose channels differ widely: colour, not grey. */
export function colourfulPixels(picture: Rgb, cell: Cell): number {
  let count = 0
  for (let y = 0; y < CELL; y++) {
    for (let x = 0; x < CELL; x++) {
      const rgb = picture.pixel(cell.x + x, cell.y + y)
      if (Math.max(...rgb) - Math.min(...rgb) > 80) count++
    }
  }
  return count
}
