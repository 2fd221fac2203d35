import type { Background } from '@/model/project'
import { round } from '@/model/math'

/** Pixels fainter than this alpha are left out of the palette. */
const MIN_ALPHA = 128
/** A colour band must hold more pixels than this to count. */
const MIN_BUCKET_PIXELS = 4

const band = (c: number) => Math.min(7, Math.floor(c / 32)) * 32 + 16
const hex = (n: number) => n.toString(16).padStart(2, '0')

/**
 * The dominant colours of RGBA pixel lists: pixels grouped into 8 × 8 × 8 colour bands, the most
 * crowded bands (ties keep first-met order) coloured by the mean of their real pixels, darkest first.
 */
export function paletteFromPixels(frames: readonly Uint8ClampedArray[], colours = 5): string[] {
  const buckets = new Map<number, { r: number; g: number; b: number; n: number }>()
  for (const px of frames) {
    for (let i = 0; i + 3 < px.length; i += 4) {
      if (px[i + 3] < MIN_ALPHA) continue
      const key = (band(px[i]) << 16) | (band(px[i + 1]) << 8) | band(px[i + 2])
      let b = buckets.get(key)
      if (!b) buckets.set(key, (b = { r: 0, g: 0, b: 0, n: 0 }))
      b.r += px[i]
      b.g += px[i + 1]
      b.b += px[i + 2]
      b.n += 1
    }
  }
  const kept = [...buckets.values()]
    .filter((b) => b.n > MIN_BUCKET_PIXELS)
    .sort((a, b) => b.n - a.n) // stable: equal counts keep first-met order
    .slice(0, colours)
    .map((b) => ({ r: round(b.r / b.n), g: round(b.g / b.n), b: round(b.b / b.n) }))
  kept.sort((a, b) => 0.299 * a.r + 0.587 * a.g + 0.114 * a.b - (0.299 * b.r + 0.587 * b.g + 0.114 * b.b))
  return kept.map((c) => `#${hex(c.r)}${hex(c.g)}${hex(c.b)}`)
}

/** A background made from a palette: near-black without colours, solid with one, else a 135° gradient. */
export function paletteBackground(palette: readonly string[]): Background {
  if (palette.length === 0) return { kind: 'solid', color: '#0a0a0a' }
  if (palette.length === 1) return { kind: 'solid', color: palette[0] }
  const n = palette.length
  return { kind: 'gradient', angle: 135, stops: palette.map((color, i) => ({ color, offset: i / (n - 1) })) }
}
