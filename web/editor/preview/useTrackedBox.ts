import { useEffect, type RefObject } from 'react'

/** A rectangle as fractions of the frame (0–1). */
export interface FrameRect {
  left: number
  top: number
  width: number
  height: number
}

const same = (a: FrameRect | null, b: FrameRect) =>
  !!a && Math.abs(a.left - b.left) < 1e-5 && Math.abs(a.top - b.top) < 1e-5 && Math.abs(a.width - b.width) < 1e-5 && Math.abs(a.height - b.height) < 1e-5

/**
 * Follows the drawn box of the element carrying `attribute` = `id` inside the frame on every
 * animation frame (animations and camera moves included), calling `onChange` when it moves and
 * with null while it is not drawn. An empty `attribute` follows nothing. The caller writes styles directly, so following costs no render.
 */
export function useTrackedBox(frameRef: RefObject<HTMLElement | null>, attribute: string, id: string, onChange: (rect: FrameRect | null) => void) {
  useEffect(() => {
    if (!attribute) return
    let last: FrameRect | null = null
    let shown = true
    let raf = 0
    const selector = `[${attribute}="${CSS.escape(id)}"]`
    const tick = () => {
      raf = requestAnimationFrame(tick)
      const frame = frameRef.current
      const target = frame?.querySelector(selector)
      if (!frame || !target) {
        if (shown) onChange(null)
        shown = false
        last = null
        return
      }
      const f = frame.getBoundingClientRect()
      const r = target.getBoundingClientRect()
      if (f.width === 0 || f.height === 0) return
      const rect = { left: (r.left - f.left) / f.width, top: (r.top - f.top) / f.height, width: r.width / f.width, height: r.height / f.height }
      if (shown && same(last, rect)) return
      last = rect
      shown = true
      onChange(rect)
    }
    tick()
    return () => cancelAnimationFrame(raf)
  }, [frameRef, attribute, id, onChange])
}

/** Positions an element over a frame rectangle (hidden while there is none). */
export function placeOver(el: HTMLElement | null, rect: FrameRect | null) {
  if (!el) return
  if (!rect) {
    el.style.display = 'none'
    return
  }
  el.style.display = ''
  el.style.left = `${rect.left * 100}%`
  el.style.top = `${rect.top * 100}%`
  el.style.width = `${rect.width * 100}%`
  el.style.height = `${rect.height * 100}%`
}
