// How far apart two renderings of the same frame are.
import type { DecodedPng } from '../motion/png'

export interface StillDiff {
  /** Mean absolute difference over every colour channel of every pixel, 0–255. */
  mean: number
  /** Share of pixels where some channel differs by more than `threshold`. */
  changed: number
  /** Bounding box of those pixels, to find what differs. */
  box: { x0: number; y0: number; x1: number; y1: number } | null
}

/** Compares the top-left `width` × `height` of two pictures. */
export function stillDiff(a: DecodedPng, b: DecodedPng, width: number, height: number, threshold = 40): StillDiff {
  let sum = 0
  let changed = 0
  let box: StillDiff['box'] = null
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = (y * a.width + x) * 4
      const j = (y * b.width + x) * 4
      let most = 0
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(a.data[i + c] - b.data[j + c])
        sum += d
        most = Math.max(most, d)
      }
      if (most > threshold) {
        changed++
        box = box
          ? { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x), y1: Math.max(box.y1, y) }
          : { x0: x, y0: y, x1: x, y1: y }
      }
    }
  }
  return { mean: sum / (width * height * 3), changed: changed / (width * height), box }
}
