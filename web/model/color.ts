import { clamp } from './math'

/**
 * `color` at `alpha` (clamped to 0–1) as "rgba(r, g, b, a)" when it is a three- or six-digit
 * hexadecimal colour; any other colour (a name, an rgb() value) comes back trimmed, without alpha.
 */
export function colorWithAlpha(color: string, alpha: number): string {
  const a = clamp(alpha, 0, 1)
  let hex = color.trim()
  if (/^#[0-9a-f]{3}$/i.test(hex)) hex = '#' + [...hex.slice(1)].map((d) => d + d).join('')
  if (!/^#[0-9a-f]{6}$/i.test(hex)) return color.trim()
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16))
  return `rgba(${r}, ${g}, ${b}, ${a})`
}
