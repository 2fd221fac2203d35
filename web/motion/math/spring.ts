/** Physical constants of a damped spring; the defaults give a lively, slightly bouncy move. */
export interface SpringConfig {
  mass: number
  stiffness: number
  damping: number
  /** Stop at the target instead of overshooting it. */
  overshootClamping: boolean
}

export const DEFAULT_SPRING_CONFIG: SpringConfig = { mass: 1, stiffness: 100, damping: 10, overshootClamping: false }

export interface SpringOptions {
  frame: number
  fps: number
  config?: Partial<SpringConfig>
  from?: number
  to?: number
  /** Frames to wait before the spring starts. */
  delay?: number
  /** Stretch or squeeze time so that the spring settles exactly at this many frames. */
  durationInFrames?: number
}

/** |distance to target| below which, as a share of the whole move, a spring counts as settled. */
export const SPRING_SETTLE_THRESHOLD = 0.005

/**
 * Value of a spring released at rest from `from` towards `to`, `frame` frames after its start.
 * The motion is the closed-form solution of the damped oscillator evaluated at `frame / fps`
 * seconds, so it describes the same curve in time at every frame rate.
 */
export function spring({ frame, fps, config, from = 0, to = 1, delay = 0, durationInFrames }: SpringOptions): number {
  const c = springConfig(config)
  checkFps(fps)
  const local = frame - delay
  if (local <= 0) return from
  let seconds = local / fps
  if (durationInFrames !== undefined) {
    if (!(durationInFrames > 0)) throw new RangeError(`spring: durationInFrames must be above 0, got ${durationInFrames}`)
    seconds = (local / durationInFrames) * (measureSpring({ fps, config: c }) / fps)
  }
  let progress = 1 - displacement(c, seconds)
  if (c.overshootClamping && progress > 1) progress = 1
  return from + (to - from) * progress
}

/**
 * The first frame from which the spring stays within `threshold` (a share of the move) of its
 * target for good.
 */
export function measureSpring({
  fps,
  config,
  threshold = SPRING_SETTLE_THRESHOLD,
}: {
  fps: number
  config?: Partial<SpringConfig>
  threshold?: number
}): number {
  const c = springConfig(config)
  checkFps(fps)
  if (c.damping === 0) throw new RangeError('spring: a spring without damping never settles')
  const { w0, zeta } = shape(c)
  // |displacement| stays below this envelope; once it is under the threshold nothing later exceeds it.
  const envelope = (t: number) =>
    zeta < 1 ? Math.exp(-zeta * w0 * t) * Math.sqrt(1 + (zeta * zeta) / (1 - zeta * zeta)) : Infinity
  let lastOutside = 0
  for (let n = 0; n < fps * 3600; n++) {
    const t = n / fps
    const d = Math.abs(displacement(c, t))
    if (d >= threshold) lastOutside = n
    else if (zeta >= 1) return n // critically and over-damped springs approach monotonically
    if (envelope(t) < threshold) break
  }
  return lastOutside + 1
}

function springConfig(config?: Partial<SpringConfig>): SpringConfig {
  const c = { ...DEFAULT_SPRING_CONFIG, ...config }
  if (!(c.mass > 0)) throw new RangeError(`spring: mass must be above 0, got ${c.mass}`)
  if (!(c.stiffness > 0)) throw new RangeError(`spring: stiffness must be above 0, got ${c.stiffness}`)
  if (!(c.damping >= 0)) throw new RangeError(`spring: damping must not be negative, got ${c.damping}`)
  return c
}

function checkFps(fps: number) {
  if (!(fps > 0) || !Number.isFinite(fps)) throw new RangeError(`spring: fps must be a positive number, got ${fps}`)
}

function shape(c: SpringConfig) {
  const w0 = Math.sqrt(c.stiffness / c.mass)
  const zeta = c.damping / (2 * Math.sqrt(c.stiffness * c.mass))
  return { w0, zeta }
}

/** Remaining share of the move at `t` seconds, for a release at rest (1 at t = 0, 0 at rest). */
function displacement(c: SpringConfig, t: number): number {
  const { w0, zeta } = shape(c)
  if (zeta < 1) {
    const wd = w0 * Math.sqrt(1 - zeta * zeta)
    return Math.exp(-zeta * w0 * t) * (Math.cos(wd * t) + ((zeta * w0) / wd) * Math.sin(wd * t))
  }
  if (zeta === 1) return Math.exp(-w0 * t) * (1 + w0 * t)
  const root = Math.sqrt(zeta * zeta - 1)
  const r1 = -w0 * (zeta - root)
  const r2 = -w0 * (zeta + root)
  return (r2 * Math.exp(r1 * t) - r1 * Math.exp(r2 * t)) / (r2 - r1)
}
