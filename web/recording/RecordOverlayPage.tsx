import { useMemo, useRef } from 'react'
import { setAlwaysOnTop, setIgnoreCursorEvents } from '@/platform/window'
import { overlayLayout, overlayPaintedRects, readOverlayQuery, OVERLAY_BADGE_HEIGHT, OVERLAY_BADGE_RADIUS } from './overlayGeometry'
import type { Rect } from './regionGeometry'
import { useOwnWindowSetup, usePaintedArea, useTransparentDocument } from './helperWindow'

const RED = '#ef4444'
const KEYFRAMES = `@keyframes rec-pulse {
  0%, 100% { box-shadow: 0 0 0 1.5px ${RED}, 0 0 16px rgba(239, 68, 68, 0.55); }
  50% { box-shadow: 0 0 0 1.5px ${RED}, 0 0 28px rgba(239, 68, 68, 0.9); }
}`

const box = (r: Rect) => ({ left: r.x, top: r.y, width: r.width, height: r.height })

/** Dims the monitor around the recorded region and frames it; takes no input. */
export function RecordOverlayPage() {
  useTransparentDocument()
  const layout = useMemo(() => overlayLayout(readOverlayQuery(window.location.search)), [])
  useOwnWindowSetup(() => [setIgnoreCursorEvents(true), setAlwaysOnTop(true)])
  const badge = useRef<HTMLDivElement>(null)
  usePaintedArea(() => overlayPaintedRects(layout, badge.current?.getBoundingClientRect().width ?? 0), [badge])

  return (
    <div className="pointer-events-none fixed inset-0" aria-hidden data-testid="record-overlay">
      <style>{KEYFRAMES}</style>
      {layout.dims.map((r, i) => (
        <div key={i} data-dim className="absolute" style={{ ...box(r), background: 'rgba(0, 0, 0, 0.28)' }} />
      ))}
      <div
        data-frame
        className="absolute"
        style={{ ...box(layout.frame), boxSizing: 'border-box', border: `1.5px solid ${RED}`, borderRadius: 2, animation: 'rec-pulse 1.6s ease-in-out infinite' }}
      />
      {layout.brackets.map((r, i) => (
        <div key={i} className="absolute" style={{ ...box(r), background: RED }} />
      ))}
      {layout.badge ? (
        <div
          ref={badge}
          className="absolute flex items-center"
          style={{
            left: layout.badge.x,
            top: layout.badge.y,
            height: OVERLAY_BADGE_HEIGHT,
            boxSizing: 'border-box',
            gap: 5,
            background: RED,
            color: '#fff',
            fontSize: 10,
            fontWeight: 700,
            letterSpacing: 0.5,
            padding: '2px 8px',
            borderRadius: OVERLAY_BADGE_RADIUS,
            whiteSpace: 'nowrap',
          }}
        >
          <span style={{ width: 6, height: 6, borderRadius: 999, background: '#fff' }} />
          {layout.label}
        </div>
      ) : null}
    </div>
  )
}
