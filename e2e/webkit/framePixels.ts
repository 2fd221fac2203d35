// Reads regions of a written video's frames with ffmpeg, to tell drawn content from flat background.
import { execFileSync } from 'node:child_process'

export interface Rect {
  x: number
  y: number
  width: number
  height: number
}

/** RGB bytes of `rect` in the frame shown at `seconds`. */
export function regionAt(file: string, seconds: number, rect: Rect): Uint8Array {
  return execFileSync('ffmpeg', [
    '-v', 'error', '-ss', String(seconds), '-i', file, '-frames:v', '1',
    '-vf', `format=rgb24,crop=${rect.width}:${rect.height}:${rect.x}:${rect.y}`,
    '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-',
  ], { maxBuffer: rect.width * rect.height * 3 + 1024 })
}

/** The share of pixels whose channels all pass `test`. */
export function shareOf(rgb: Uint8Array, test: (r: number, g: number, b: number) => boolean): number {
  let hits = 0
  const n = rgb.length / 3
  for (let i = 0; i < n; i++) if (test(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2])) hits++
  return hits / n
}
