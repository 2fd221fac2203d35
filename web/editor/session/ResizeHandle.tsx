import { useEffect, useRef, type PointerEvent as ReactPointerEvent } from 'react'
import { cn } from '@/ui/cn'
import { isHorizontalEdge, resizedSize, type ResizeEdge } from './resizeGeometry'

export interface ResizeHandleProps {
  direction: ResizeEdge
  initial: number
  min: number
  max: number
  onResize(size: number): void
  onResizeEnd?(size: number): void
  className?: string
}

const edgeClass: Record<ResizeEdge, string> = {
  left: 'left-0 top-0 h-full w-1 -translate-x-1/2 cursor-ew-resize',
  right: 'right-0 top-0 h-full w-1 translate-x-1/2 cursor-ew-resize',
  top: 'left-0 top-0 h-1 w-full -translate-y-1/2 cursor-ns-resize',
  bottom: 'bottom-0 left-0 h-1 w-full translate-y-1/2 cursor-ns-resize',
}

/** A strip on a panel's edge that sizes the panel, reporting at most one size per animation frame. */
export function ResizeHandle({ direction, initial, min, max, onResize, onResizeEnd, className }: ResizeHandleProps) {
  const stopDrag = useRef<(() => void) | null>(null)
  useEffect(() => () => stopDrag.current?.(), [])

  const onPointerDown = (e: ReactPointerEvent<HTMLDivElement>) => {
    e.preventDefault()
    e.stopPropagation()
    const horizontal = isHorizontalEdge(direction)
    const start = horizontal ? e.clientX : e.clientY
    const body = document.body.style
    const saved = { userSelect: body.userSelect, cursor: body.cursor }
    body.userSelect = 'none'
    body.cursor = horizontal ? 'ew-resize' : 'ns-resize'
    let latest = initial
    let raf = 0

    const move = (ev: PointerEvent) => {
      latest = resizedSize(direction, initial, start, horizontal ? ev.clientX : ev.clientY, min, max)
      if (!raf) {
        raf = requestAnimationFrame(() => {
          raf = 0
          onResize(latest)
        })
      }
    }
    const end = () => {
      window.removeEventListener('pointermove', move)
      window.removeEventListener('pointerup', up)
      body.userSelect = saved.userSelect
      body.cursor = saved.cursor
      if (raf) cancelAnimationFrame(raf)
      raf = 0
      stopDrag.current = null
    }
    const up = () => {
      end()
      onResize(latest)
      onResizeEnd?.(latest)
    }
    window.addEventListener('pointermove', move)
    window.addEventListener('pointerup', up)
    stopDrag.current = end
  }

  return (
    <div
      role="separator"
      aria-orientation={isHorizontalEdge(direction) ? 'vertical' : 'horizontal'}
      aria-valuenow={initial}
      aria-valuemin={min}
      aria-valuemax={max}
      data-no-scrub=""
      onPointerDown={onPointerDown}
      className={cn(
        'group absolute z-20 transition-colors hover:bg-[var(--k-secondary)]/40 active:bg-[var(--k-secondary)]/60',
        edgeClass[direction],
        className,
      )}
    >
      <div
        className={cn(
          'pointer-events-none absolute bg-[var(--k-secondary)] opacity-0 group-hover:opacity-100',
          isHorizontalEdge(direction) ? 'left-1/2 top-0 h-full w-px' : 'left-0 top-1/2 h-px w-full',
        )}
      />
    </div>
  )
}
