import type { PaintedRect } from '@/platform/window'
import type { Rect } from './regionGeometry'

// What the region overlay draws around the recorded rectangle, in points of its monitor. The
// overlay itself is recorded wherever it paints inside the region, so the frame, its corner
// brackets and the badge all stay strictly outside it.

export interface OverlayQuery {
  x: number
  y: number
  w: number
  h: number
  mw: number
  mh: number
}

export interface OverlayLayout {
  dims: Rect[]
  /** Border box of the 1.5-point frame, just outside the region. */
  frame: Rect
  brackets: Rect[]
  /** Top-left of the "REC" badge; none when there is no room above or below the region. */
  badge: { x: number; y: number } | null
  label: string
}

const BAR = 14
const THICK = 2
const BADGE_HEIGHT = 18
const BADGE_GAP = 4

export function readOverlayQuery(search: string): OverlayQuery {
  const params = new URLSearchParams(search)
  const num = (key: string) => {
    const value = Number.parseFloat(params.get(key) ?? '')
    return Number.isFinite(value) ? value : 0
  }
  return { x: num('x'), y: num('y'), w: num('w'), h: num('h'), mw: num('mw'), mh: num('mh') }
}

export function overlayLayout({ x, y, w, h, mw, mh }: OverlayQuery): OverlayLayout {
  const right = x + w
  const bottom = y + h
  const dims = [
    { x: 0, y: 0, width: mw, height: y },
    { x: 0, y: bottom, width: mw, height: Math.max(0, mh - bottom) },
    { x: 0, y, width: x, height: h },
    { x: right, y, width: Math.max(0, mw - right), height: h },
  ]
  const out = THICK
  const brackets = [
    { x: x - out, y: y - out, width: BAR, height: THICK },
    { x: x - out, y: y - out, width: THICK, height: BAR },
    { x: right + out - BAR, y: y - out, width: BAR, height: THICK },
    { x: right, y: y - out, width: THICK, height: BAR },
    { x: x - out, y: bottom, width: BAR, height: THICK },
    { x: x - out, y: bottom + out - BAR, width: THICK, height: BAR },
    { x: right + out - BAR, y: bottom, width: BAR, height: THICK },
    { x: right, y: bottom + out - BAR, width: THICK, height: BAR },
  ]
  let badge: OverlayLayout['badge'] = null
  if (y - BADGE_GAP - BADGE_HEIGHT >= 2) badge = { x, y: y - BADGE_GAP - BADGE_HEIGHT }
  else if (bottom + BADGE_GAP + BADGE_HEIGHT <= mh) badge = { x, y: bottom + BADGE_GAP }
  return {
    dims,
    frame: { x: x - out, y: y - out, width: w + 2 * out, height: h + 2 * out },
    brackets,
    badge,
    label: `REC · ${Math.round(w)} × ${Math.round(h)}`,
  }
}

export const OVERLAY_BADGE_HEIGHT = BADGE_HEIGHT
export const OVERLAY_BADGE_RADIUS = 4

/**
 * Where the overlay paints solidly: the frame's ring, the brackets and the badge (its width as laid
 * out). The dimming and the frame's glow are washes, left out where they cannot be blended.
 */
export function overlayPaintedRects(layout: OverlayLayout, badgeWidth: number): PaintedRect[] {
  const { x, y, width, height } = layout.frame
  const ring = [
    { x, y, width, height: THICK },
    { x, y: y + height - THICK, width, height: THICK },
    { x, y: y + THICK, width: THICK, height: height - 2 * THICK },
    { x: x + width - THICK, y: y + THICK, width: THICK, height: height - 2 * THICK },
  ]
  const badge = layout.badge && badgeWidth > 0 ? [{ ...layout.badge, width: badgeWidth, height: BADGE_HEIGHT, radius: OVERLAY_BADGE_RADIUS }] : []
  return [...ring, ...layout.brackets, ...badge]
}
