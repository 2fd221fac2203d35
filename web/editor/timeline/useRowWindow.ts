import { useLayoutEffect, useReducer, useRef, type RefObject } from 'react'
import { visibleRowRange, type RowRange } from './rowWindow'

/**
 * The rows of the timeline worth drawing: those its scroll area shows, and a margin. `offsets`
 * are the rows' tops (`rowOffsets`), measured from the first row, which sits `rowsTop` pixels
 * below the top of the scrolled content under a sticky header of the same height.
 * Scrolling re-renders the caller only when the range changes, not on every pixel.
 */
export function useRowWindow(scrollRef: RefObject<HTMLElement | null>, offsets: readonly number[], rowsTop: number, mounted: boolean): RowRange {
  const view = useRef({ top: 0, height: window.innerHeight })
  const rangeOf = (o: readonly number[]) => visibleRowRange(o, view.current.top, view.current.top + view.current.height - rowsTop)
  const range = rangeOf(offsets)
  const latest = useRef({ offsets, range })
  latest.current = { offsets, range }
  const [, redraw] = useReducer((n: number) => n + 1, 0)

  useLayoutEffect(() => {
    const el = scrollRef.current
    if (!el) return
    const follow = () => {
      view.current = { top: el.scrollTop, height: el.clientHeight }
      const next = rangeOf(latest.current.offsets)
      const now = latest.current.range
      if (next.start !== now.start || next.end !== now.end) redraw()
    }
    follow()
    el.addEventListener('scroll', follow, { passive: true })
    const resize = new ResizeObserver(follow)
    resize.observe(el)
    return () => {
      el.removeEventListener('scroll', follow)
      resize.disconnect()
    }
  }, [scrollRef, mounted, rowsTop]) // eslint-disable-line react-hooks/exhaustive-deps

  return range
}
