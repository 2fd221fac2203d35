import type { PointerEvent as ReactPointerEvent } from 'react'
import type { HandleId } from './canvasGeometry'

const POSITION: Record<HandleId, string> = {
  tl: 'left-0 top-0 cursor-nwse-resize',
  t: 'left-1/2 top-0 cursor-ns-resize',
  tr: 'left-full top-0 cursor-nesw-resize',
  l: 'left-0 top-1/2 cursor-ew-resize',
  r: 'left-full top-1/2 cursor-ew-resize',
  bl: 'left-0 top-full cursor-nesw-resize',
  b: 'left-1/2 top-full cursor-ns-resize',
  br: 'left-full top-full cursor-nwse-resize',
}

/** A 10-pixel square on a corner or edge of a selection frame. */
export function TransformHandle({ id, title, onPointerDown }: { id: HandleId; title?: string; onPointerDown(e: ReactPointerEvent): void }) {
  return (
    <div
      role="button"
      aria-label={`Resize ${id}`}
      title={title}
      data-handle={id}
      onPointerDown={onPointerDown}
      className={`pointer-events-auto absolute size-2.5 -translate-x-1/2 -translate-y-1/2 rounded-[2px] border border-[var(--k-secondary)] bg-white shadow ${POSITION[id]}`}
    />
  )
}

/** The knob 28 pixels above a frame's top edge, joined to it by a 22-pixel line. */
export function RotationKnob({ onPointerDown }: { onPointerDown(e: ReactPointerEvent): void }) {
  return (
    <>
      <div className="pointer-events-none absolute left-1/2 top-0 h-[22px] w-px -translate-x-1/2 -translate-y-full bg-[var(--k-secondary)]" />
      <div
        role="button"
        aria-label="Rotate"
        title="Rotate (hold Shift to snap to 15°)"
        data-handle="rotate"
        onPointerDown={onPointerDown}
        className="pointer-events-auto absolute left-1/2 top-[-28px] size-3 -translate-x-1/2 -translate-y-1/2 cursor-grab rounded-full border border-[var(--k-secondary)] bg-white shadow"
      />
    </>
  )
}
