import { useLayoutEffect, useReducer, useRef, type RefObject } from 'react'
import { scrollParent } from './scrollParent'
import { visibleRowRange, type RowRange } from './rowWindow'

/**
 * The rows of a list worth drawing: those its scrolling ancestor shows, and a margin. `rowsRef` is
 * the box the rows stack in and `offsets` their tops in it (`rowOffsets`). Scrolling and resizing
 * re-render the caller only when the range changes, not on every pixel.
 */
export function useRowWindow(rowsRef: RefObject<HTMLElement | null>, offsets: readonly number[], mounted = true): RowRange {
  const view = useRef({ top: 0, bottom: window.innerHeight })
  const rangeOf = (o: readonly number[]) => visibleRowRange(o, view.current.top, view.current.bottom)
  const range = rangeOf(offsets)
  const latest = useRef({ offsets, range })
  latest.current = { offsets, range }
  const [, redraw] = useReducer((n: number) => n + 1, 0)

  useLayoutEffect(() => {
    const rows = rowsRef.current
    if (!rows) return
    const scroller = scrollParent(rows)
    const follow = () => {
      const box = rows.getBoundingClientRect()
      const area = scroller ? scroller.getBoundingClientRect() : { top: 0, bottom: window.innerHeight }
      view.current = { top: area.top - box.top, bottom: area.bottom - box.top }
      const next = rangeOf(latest.current.offsets)
      const now = latest.current.range
      if (next.start !== now.start || next.end !== now.end) redraw()
    }
    follow()
    const target: EventTarget = scroller ?? window
    target.addEventListener('scroll', follow, { passive: true })
    const resize = new ResizeObserver(follow)
    resize.observe(scroller ?? rows)
    return () => {
      target.removeEventListener('scroll', follow)
      resize.disconnect()
    }
  }, [rowsRef, mounted])

  return range
}
