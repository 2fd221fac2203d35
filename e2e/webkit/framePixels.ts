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
  ])
}

/** Mean colour and the spread of luma (standard deviation) of RGB bytes: text has edges, a plain fill has none. */
export function regionStats(rgb: Uint8Array): { mean: [number, number, number]; lumaSpread: number } {
  const n = rgb.length / 3
  const sum = [0, 0, 0]
  let lumaSum = 0
  let lumaSquares = 0
  for (let i = 0; i < n; i++) {
    const [r, g, b] = [rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]]
    sum[0] += r
    sum[1] += g
    sum[2] += b
    const luma = 0.2126 * r + 0.7152 * g + 0.0722 * b
    lumaSum += luma
    lumaSquares += luma * luma
  }
  const meanLuma = lumaSum / n
  return {
    mean: [sum[0] / n, sum[1] / n, sum[2] / n],
    lumaSpread: Math.sqrt(Math.max(0, lumaSquares / n - meanLuma * meanLuma)),
  }
}
