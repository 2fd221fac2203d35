import { useCallback, useRef } from 'react'
import { dragStep, type DragBounds, type DragMode } from './dragMath'
import type { SnapTarget } from './snapping'
import { followPointer } from './windowDrag'

export interface TimelineDragOptions {
  pxPerFrame: number
  initialStart: number
  initialDuration: number
  bounds: DragBounds
  minDuration: number
  /**
   * Called once when the drag begins: the bar builds its list from the project as it is then, so
   * only the dragged bar pays and no row has to re-render when another one moves.
   */
  snapTargets(): readonly SnapTarget[]
  onChange(next: { startFrame: number; durationInFrames: number }): void
  onSnapHint(frame: number | null): void
  /** Called once when a drag begins, before the first change. */
  onStart?(): void
}

/** Moves or trims a bar with the pointer; the scale, bounds and callbacks of the latest render apply on every move. */
export function useTimelineDrag(options: TimelineDragOptions) {
  const latest = useRef(options)
  latest.current = options

  const start = useCallback((event: React.PointerEvent, mode: DragMode) => {
    event.preventDefault()
    event.stopPropagation()
    const originX = event.clientX
    const { initialStart, initialDuration } = latest.current
    latest.current.onStart?.()
    const snapTargets = latest.current.snapTargets()
    const onMove = (e: PointerEvent) => {
      const o = latest.current
      if (o.pxPerFrame <= 0) return
      const next = dragStep({
        mode,
        start: initialStart,
        duration: initialDuration,
        deltaFrames: (e.clientX - originX) / o.pxPerFrame,
        pxPerFrame: o.pxPerFrame,
        bounds: o.bounds,
        minDuration: o.minDuration,
        snapTargets,
        noSnap: e.altKey,
      })
      o.onChange({ startFrame: next.startFrame, durationInFrames: next.durationInFrames })
      o.onSnapHint(next.snapHint)
    }
    followPointer(onMove, () => latest.current.onSnapHint(null))
  }, [])

  return { start }
}
