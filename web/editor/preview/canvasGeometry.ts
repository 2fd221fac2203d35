import { clamp, round } from '@/model/math'
import type { Layer } from '@/model/project'

/** A proposed position lands on a target closer than this, in composition pixels. */
export const CANVAS_SNAP_PX = 8
/** Boxes never shrink below this, in composition pixels. */
export const MIN_BOX_PX = 20
export const TEXT_SIZE_BOUNDS = { min: 8, max: 720 } as const

/** Layers that can be moved on the canvas. */
export type CanvasLayer = Extract<Layer, { type: 'text' | 'shape' | 'blur' | 'device' | 'lottie' }>
export type BoxLayer = Extract<Layer, { type: 'shape' | 'blur' | 'lottie' }>

export const isCanvasLayer = (l: Layer): l is CanvasLayer =>
  l.type === 'text' || l.type === 'shape' || l.type === 'blur' || l.type === 'device' || l.type === 'lottie'
export const isBoxLayer = (l: Layer): l is BoxLayer => l.type === 'shape' || l.type === 'blur' || l.type === 'lottie'

/** The layers that get a hit box at `frame`: shown canvas kinds whose span holds the frame. */
export function canvasCandidates(layers: readonly Layer[], frame: number): CanvasLayer[] {
  return layers.filter(
    (l): l is CanvasLayer => isCanvasLayer(l) && !l.hidden && l.startFrame <= frame && frame < l.startFrame + l.durationInFrames,
  )
}

/** The scale from composition pixels to frame pixels. */
export const canvasScale = (frame: { width: number; height: number }, comp: { width: number; height: number }) =>
  Math.min(frame.width / comp.width, frame.height / comp.height)

/** A box layer's rectangle as fractions of the composition (rotation not applied). */
export function boxRect(l: Pick<BoxLayer, 'x' | 'y' | 'width' | 'height'>, comp: { width: number; height: number }) {
  const { width: W, height: H } = comp
  return { left: (W / 2 + l.x - l.width / 2) / W, top: (H / 2 + l.y - l.height / 2) / H, width: l.width / W, height: l.height / H }
}

/** The first target within the snap distance of `value`, or null. */
export function snapTo(value: number, targets: readonly number[]): number | null {
  for (const t of targets) if (Math.abs(value - t) <= CANVAS_SNAP_PX) return t
  return null
}

export interface SnapMoveInput {
  startX: number
  startY: number
  /** Pointer movement in screen pixels. */
  dx: number
  dy: number
  scale: number
  comp: { width: number; height: number }
  /** Positions of the other candidate layers, in layer order. */
  others: readonly { x: number; y: number }[]
  /** Alt held: move freely. */
  free: boolean
}

export interface SnapMoveResult {
  x: number
  y: number
  /** The x offset of the vertical guide, or null. */
  guideX: number | null
  /** The y offset of the horizontal guide, or null. */
  guideY: number | null
}

/**
 * A dragged layer's new centre: the pointer movement in composition pixels, each axis caught by
 * the centre line, then the thirds lines, then the other layers' centres, in that order.
 */
export function snapMove(m: SnapMoveInput): SnapMoveResult {
  const x = m.startX + m.dx / m.scale
  const y = m.startY + m.dy / m.scale
  if (m.free) return { x, y, guideX: null, guideY: null }
  const { width: W, height: H } = m.comp
  const guideX = snapTo(x, [0, -W / 6, W / 6, ...m.others.map((o) => o.x)])
  const guideY = snapTo(y, [0, -H / 6, H / 6, ...m.others.map((o) => o.y)])
  return { x: guideX ?? x, y: guideY ?? y, guideX, guideY }
}

export type HandleId = 'tl' | 't' | 'tr' | 'l' | 'r' | 'bl' | 'b' | 'br'

export const HANDLE_SIGNS: Record<HandleId, { sx: -1 | 0 | 1; sy: -1 | 0 | 1 }> = {
  tl: { sx: -1, sy: -1 },
  t: { sx: 0, sy: -1 },
  tr: { sx: 1, sy: -1 },
  l: { sx: -1, sy: 0 },
  r: { sx: 1, sy: 0 },
  bl: { sx: -1, sy: 1 },
  b: { sx: 0, sy: 1 },
  br: { sx: 1, sy: 1 },
}

/** A box resized from one handle; the opposite edge stays put. Movement is in screen pixels along the screen axes. */
export function resizeBox(
  start: { x: number; y: number; width: number; height: number },
  handle: HandleId,
  dx: number,
  dy: number,
  scale: number,
): { x: number; y: number; width: number; height: number } {
  const { sx, sy } = HANDLE_SIGNS[handle]
  const width = Math.max(MIN_BOX_PX, start.width + (sx * dx) / scale)
  const height = Math.max(MIN_BOX_PX, start.height + (sy * dy) / scale)
  return { width, height, x: start.x + (sx * (width - start.width)) / 2, y: start.y + (sy * (height - start.height)) / 2 }
}

/** An angle in degrees held to −180 ≤ a < 180. */
export function normalizeDeg(a: number): number {
  const r = (((a + 180) % 360) + 360) % 360
  return r - 180
}

/** Whole degrees, or multiples of 15 with Shift, normalised. */
export function snapAngle(a: number, shift: boolean): number {
  return normalizeDeg(shift ? round(a / 15) * 15 : round(a))
}

/** Direction from `centre` to `pointer` in degrees, 0 pointing straight up, clockwise. */
export function knobAngle(centre: { x: number; y: number }, pointer: { x: number; y: number }): number {
  return (Math.atan2(pointer.y - centre.y, pointer.x - centre.x) * 180) / Math.PI + 90
}

/** A box's rotation from its knob. */
export function boxRotation(centre: { x: number; y: number }, pointer: { x: number; y: number }, shift: boolean): number {
  return snapAngle(knobAngle(centre, pointer), shift)
}

/** A text's rotation: its start angle turned by how far the pointer went round the centre. */
export function textRotation(startRotateZ: number, centre: { x: number; y: number }, from: { x: number; y: number }, to: { x: number; y: number }, shift: boolean): number {
  const dir = (p: { x: number; y: number }) => (Math.atan2(p.y - centre.y, p.x - centre.x) * 180) / Math.PI
  return snapAngle(startRotateZ + dir(to) - dir(from), shift)
}

/** A text's font size after a corner handle moved (dx, dy) screen pixels from a box of half size hw × hh. */
export function textFontSize(startSize: number, handle: 'tl' | 'tr' | 'bl' | 'br', hw: number, hh: number, dx: number, dy: number): number {
  const { sx, sy } = HANDLE_SIGNS[handle]
  const factor = Math.max(0.05, Math.sqrt(Math.max(0.01, ((hw + sx * dx) / Math.max(1, hw)) * ((hh + sy * dy) / Math.max(1, hh)))))
  return clamp(round(startSize * factor), TEXT_SIZE_BOUNDS.min, TEXT_SIZE_BOUNDS.max)
}

/** The size of the largest frame of aspect width/height inside W × H. */
export function fitFrame(available: { width: number; height: number }, comp: { width: number; height: number }) {
  const a = comp.width / comp.height
  const h = available.width / a
  return h > available.height ? { width: available.height * a, height: available.height } : { width: available.width, height: h }
}
