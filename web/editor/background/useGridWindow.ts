import { useLayoutEffect, useState, type RefObject } from 'react'
import { scrollParent } from '@/editor/session'
import { visibleCells, type GridMetrics } from './gridWindow'

const sameWindow = (a: GridWindow, b: GridWindow) =>
  a.width === b.width && a.start === b.start && a.end === b.end && a.offset === b.offset && a.viewStart === b.viewStart && a.viewEnd === b.viewEnd

export interface GridWindow {
  /** Grid width in pixels; 0 until measured. */
  width: number
  start: number
  end: number
  /** Top of the first rendered row, in pixels from the grid's top. */
  offset: number
  /** The cells actually on screen (a subset of start..end, which holds a row more either side). */
  viewStart: number
  viewEnd: number
}

/**
 * Which cells of a grid of `count` cells are near the part of it that its scrolling ancestor (or
 * the window) shows. Follows scrolling, resizing and changes of `count`.
 */
export function useGridWindow(ref: RefObject<HTMLElement | null>, count: number, layout: Omit<GridMetrics, 'width'>): GridWindow {
  const [win, setWin] = useState<GridWindow>({ width: 0, start: 0, end: 0, offset: 0, viewStart: 0, viewEnd: 0 })
  const { columns, gap, aspect } = layout

  useLayoutEffect(() => {
    const grid = ref.current
    if (!grid) return
    const scroller = scrollParent(grid)
    let frame = 0
    const measure = () => {
      frame = 0
      const box = grid.getBoundingClientRect()
      const view = scroller ? scroller.getBoundingClientRect() : { top: 0, bottom: window.innerHeight }
      const metrics = { columns, gap, aspect, width: box.width }
      const top = view.top - box.top
      const bottom = view.bottom - box.top
      const onScreen = visibleCells(metrics, count, top, bottom, 0)
      const next: GridWindow = { width: box.width, ...visibleCells(metrics, count, top, bottom), viewStart: onScreen.start, viewEnd: onScreen.end }
      setWin((prev) => (sameWindow(prev, next) ? prev : next))
    }
    // Scroll events come faster than frames; one measurement per frame is enough.
    const schedule = () => {
      if (!frame) frame = requestAnimationFrame(measure)
    }
    measure()
    const target: EventTarget = scroller ?? window
    target.addEventListener('scroll', schedule, { passive: true })
    const resize = new ResizeObserver(schedule)
    resize.observe(grid)
    if (scroller) resize.observe(scroller)
    return () => {
      cancelAnimationFrame(frame)
      target.removeEventListener('scroll', schedule)
      resize.disconnect()
    }
  }, [ref, count, columns, gap, aspect])

  return win
}
