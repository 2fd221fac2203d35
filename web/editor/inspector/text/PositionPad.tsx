import { useRef, type PointerEvent } from 'react'
import type { Resolution } from '@/model/project'
import { padDot, padPosition } from './textInspectorLogic'

/** A small map of the frame: press and drag anywhere to move the text there. */
export function PositionPad({ x, y, resolution, onMove }: { x: number; y: number; resolution: Resolution; onMove(position: { x: number; y: number }): void }) {
  const box = useRef<DOMRect | null>(null)
  const dot = padDot(x, y, resolution)

  const moveTo = (e: PointerEvent<HTMLDivElement>) => {
    const r = box.current
    if (!r || r.width === 0 || r.height === 0) return
    onMove(padPosition((e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height, resolution))
  }

  return (
    <div
      role="application"
      aria-label="Position pad"
      title="Drag to reposition"
      className="relative h-32 cursor-crosshair touch-none overflow-hidden rounded-md border border-[var(--border-default)] bg-[var(--bg-2)]"
      onPointerDown={(e) => {
        // the box is taken at the press, so a drag beyond the pad keeps the same scale
        box.current = e.currentTarget.getBoundingClientRect()
        e.currentTarget.setPointerCapture(e.pointerId)
        moveTo(e)
      }}
      onPointerMove={(e) => {
        if (box.current && e.currentTarget.hasPointerCapture(e.pointerId)) moveTo(e)
      }}
      onPointerUp={() => {
        box.current = null
      }}
    >
      {[1 / 3, 2 / 3].map((f) => (
        <span key={f} aria-hidden>
          <span className="absolute inset-y-0 w-px bg-white/5" style={{ left: `${f * 100}%` }} />
          <span className="absolute inset-x-0 h-px bg-white/5" style={{ top: `${f * 100}%` }} />
        </span>
      ))}
      <span aria-hidden className="absolute inset-y-0 left-1/2 w-px bg-white/15" />
      <span aria-hidden className="absolute inset-x-0 top-1/2 h-px bg-white/15" />
      <span
        aria-hidden
        className="absolute size-2.5 -translate-x-1/2 -translate-y-1/2 rounded-full bg-[var(--track-text)] shadow-[0_0_0_2px_rgba(0,0,0,0.5)]"
        style={{ left: `${dot.u * 100}%`, top: `${dot.v * 100}%` }}
      />
      <span className="absolute right-1.5 bottom-1 text-[10px] tabular-nums text-[var(--text-3)]">
        {x}, {y}
      </span>
    </div>
  )
}
