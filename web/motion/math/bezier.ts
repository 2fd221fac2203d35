/**
 * CSS cubic-bezier timing curve through (0,0), (x1,y1), (x2,y2), (1,1): solves x(s) = t for the
 * curve parameter s and returns y(s). x1 and x2 must lie in [0, 1] so that x is monotonic.
 */
export function bezier(x1: number, y1: number, x2: number, y2: number): (t: number) => number {
  if (![x1, y1, x2, y2].every(Number.isFinite) || x1 < 0 || x1 > 1 || x2 < 0 || x2 > 1) {
    throw new RangeError(`bezier x values must lie in [0, 1], got (${x1}, ${x2})`)
  }
  if (x1 === y1 && x2 === y2) return (t) => t

  // Polynomial coefficients of one axis: a·s³ + b·s² + c·s.
  const coeffs = (p1: number, p2: number) => {
    const c = 3 * p1
    const b = 3 * (p2 - p1) - c
    return [1 - c - b, b, c] as const
  }
  const [ax, bx, cx] = coeffs(x1, x2)
  const [ay, by, cy] = coeffs(y1, y2)
  const sampleX = (s: number) => ((ax * s + bx) * s + cx) * s
  const sampleY = (s: number) => ((ay * s + by) * s + cy) * s
  const slopeX = (s: number) => (3 * ax * s + 2 * bx) * s + cx

  const solve = (x: number): number => {
    // Newton's method converges in a few steps where the slope is healthy ...
    let s = x
    for (let i = 0; i < 8; i++) {
      const err = sampleX(s) - x
      if (Math.abs(err) < 1e-7) return s
      const d = slopeX(s)
      if (Math.abs(d) < 1e-6) break
      s -= err / d
    }
    // ... and bisection is the safe path where it is flat.
    let lo = 0
    let hi = 1
    s = x
    for (let i = 0; i < 60; i++) {
      const v = sampleX(s)
      if (Math.abs(v - x) < 1e-7) break
      if (v < x) lo = s
      else hi = s
      s = (lo + hi) / 2
    }
    return s
  }

  return (t: number) => {
    if (t <= 0) return t === 0 ? 0 : (y1 / (x1 || 1)) * t // straight continuation outside [0, 1]
    if (t >= 1) return t === 1 ? 1 : 1 + ((1 - y2) / (1 - x2 || 1)) * (t - 1)
    return sampleY(solve(t))
  }
}
