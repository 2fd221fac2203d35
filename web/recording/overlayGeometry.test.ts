import { describe, expect, it } from 'vitest'
import { overlayLayout, overlayPaintedRects, readOverlayQuery, OVERLAY_BADGE_HEIGHT } from './overlayGeometry'
import type { Rect } from './regionGeometry'

const overlaps = (a: Rect, b: Rect) => a.x < b.x + b.width && a.x + a.width > b.x && a.y < b.y + b.height && a.y + a.height > b.y

describe('overlayLayout', () => {
  it('dims the four sides; a region on the left edge has a left dim of width 0', () => {
    const { dims } = overlayLayout({ x: 0, y: 100, w: 400, h: 300, mw: 1920, mh: 1080 })
    expect(dims).toEqual([
      { x: 0, y: 0, width: 1920, height: 100 },
      { x: 0, y: 400, width: 1920, height: 680 },
      { x: 0, y: 100, width: 0, height: 300 },
      { x: 400, y: 100, width: 1520, height: 300 },
    ])
  })

  it.each([
    ['with room above', { x: 300, y: 200, w: 640, h: 360 }, { x: 300, y: 178 }],
    ['at the top edge, the badge goes below', { x: 300, y: 0, w: 640, h: 360 }, { x: 300, y: 364 }],
    ['filling the monitor, no badge', { x: 0, y: 0, w: 1920, h: 1080 }, null],
  ])('draws nothing inside the region %s', (_, r, badge) => {
    const layout = overlayLayout({ ...r, mw: 1920, mh: 1080 })
    const region = { x: r.x, y: r.y, width: r.w, height: r.h }
    expect(layout.badge).toEqual(badge)
    for (const bracket of layout.brackets) expect(overlaps(bracket, region)).toBe(false)
    if (layout.badge) expect(overlaps({ ...layout.badge, width: 200, height: OVERLAY_BADGE_HEIGHT }, region)).toBe(false)
    // Where the window shows without blending: outside the region too, the badge with its width.
    const painted = overlayPaintedRects(layout, 200)
    for (const rect of painted) expect(overlaps(rect, region)).toBe(false)
    expect(painted.some((p) => p.width === 200 && p.height === OVERLAY_BADGE_HEIGHT)).toBe(!!badge)
    // The frame's border (1.5 points) lies in the ring between its box and the region.
    expect(layout.frame.x + 1.5).toBeLessThanOrEqual(r.x)
    expect(layout.frame.y + layout.frame.height - 1.5).toBeGreaterThanOrEqual(r.y + r.h)
  })

  it('reads the query with 0 for what is unreadable, and labels the size', () => {
    const q = readOverlayQuery('?x=10.5&y=abc&w=799.6&h=600&mw=1920')
    expect(q).toEqual({ x: 10.5, y: 0, w: 799.6, h: 600, mw: 1920, mh: 0 })
    expect(overlayLayout(q).label).toBe('REC · 800 × 600')
  })
})
