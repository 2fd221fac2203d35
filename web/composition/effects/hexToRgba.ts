import { clamp } from '@/model/math'

/**
 * A hexadecimal colour ("#abc", "7C5CFF", "#11223344") as "rgba(r, g, b, a)" with `alpha` clamped
 * to 0–1; an eight-digit colour's own alpha is dropped. Anything else comes back unchanged.
 */
export function hexToRgba(color: string, alpha: number): string {
  const match = /^#?([0-9a-f]{3,8})$/i.exec(color.trim())
  if (!match) return color
  let hex = match[1]
  if (hex.length === 3) hex = [...hex].map((d) => d + d).join('')
  if (hex.length !== 6 && hex.length !== 8) return color
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16))
  return `rgba(${r}, ${g}, ${b}, ${clamp(alpha, 0, 1)})`
}
