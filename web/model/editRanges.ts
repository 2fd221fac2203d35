import { clamp, round } from './math'
import type { CameraSegment, Resolution } from './types'

/** An inclusive range of values that the inspectors offer and the composition is built for. */
export interface EditRange {
  min: number
  max: number
}

const r = (min: number, max: number): EditRange => ({ min, max })

const box = { width: r(20, 4096), height: r(20, 4096), rotation: r(-180, 180) }

/** The fixed ranges, by record. Ranges that depend on the canvas or the record are functions below. */
export const EDIT_RANGES = {
  video: { trimStartFrame: r(0, 300), scale: r(0.2, 2), opacity: r(0, 1) },
  cursor: { sizePx: r(12, 64), offsetX: r(-40, 40), offsetY: r(-40, 40), smoothing: r(0, 1) },
  clicks: { size: r(20, 200), durationFrames: r(4, Infinity) },
  audio: { volume: r(0, 2) },
  text: { scale: r(0.2, 3), rotateX: r(-60, 60), rotateY: r(-60, 60), rotateZ: r(-180, 180), staggerFrames: r(0, 20) },
  textStyle: {
    fontSize: r(16, 320),
    textOpacity: r(0, 1),
    letterSpacing: r(-10, 40),
    lineHeight: r(0.8, 2.5),
    gradientAngle: r(0, 360),
    textStrokeWidth: r(0, 8),
    backgroundOpacity: r(0, 1),
    backgroundBlur: r(0, 40),
    backgroundRadius: r(0, 60),
    paddingX: r(0, 80),
    paddingY: r(0, 60),
    borderWidth: r(0, 8),
  },
  counter: { decimals: r(0, 4) },
  shape: { ...box, fillOpacity: r(0, 1), borderWidth: r(0, 20), focusDarken: r(0, 1), focusBlur: r(0, 40) },
  blur: { ...box, blurRadius: r(0, 120) },
  lottie: { ...box, speed: r(0.1, 3) },
  device: { scale: r(0.2, 2), tiltX: r(-30, 30), tiltY: r(-30, 30) },
  cameraSegment: { focusX: r(0, 1), focusY: r(0, 1), zoom: r(0.5, 3), tiltX: r(-60, 60), tiltY: r(-60, 60), tiltZ: r(-180, 180) },
} as const

export function clampToRange(value: number, range: EditRange): number {
  return clamp(value, range.min, range.max)
}

/** A text's position: within half the canvas either side of the centre. */
export function textPositionRanges(resolution: Resolution): { x: EditRange; y: EditRange } {
  return { x: r(-resolution.width / 2, resolution.width / 2), y: r(-resolution.height / 2, resolution.height / 2) }
}

/** A device's position: the canvas size either side, widened so the current offset plus 100 fits. */
export function devicePositionRanges(resolution: Resolution, current: { x: number; y: number }): { x: EditRange; y: EditRange } {
  const x = Math.max(resolution.width, Math.abs(current.x) + 100)
  const y = Math.max(resolution.height, Math.abs(current.y) + 100)
  return { x: r(-x, x), y: r(-y, y) }
}

/** A counter's length: a quarter second to ten seconds. */
export function counterDurationRange(fps: number): EditRange {
  return r(round(fps * 0.25), fps * 10)
}

/** Corner radius of a shape or blur box; beyond half the shorter side nothing changes. */
export function cornerRadiusRange(size: { width: number; height: number }): EditRange {
  return r(0, Math.min(size.width, size.height) / 2)
}

/** A camera segment is long enough for both ramps and one frame between, and at least 8 frames. */
export function cameraSegmentMinDuration(segment: Pick<CameraSegment, 'rampInFrames' | 'rampOutFrames'>): number {
  return Math.max(8, segment.rampInFrames + segment.rampOutFrames + 1)
}
