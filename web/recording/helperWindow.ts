import { useEffect, useState, type RefObject } from 'react'
import { isDesktopRuntime } from '@/platform'
import { setPaintedArea, type PaintedRect } from '@/platform/window'

// What the recording's helper windows share: a see-through document and the window's size.

/** Clears the page background, so only what the page draws covers the screen. */
export function useTransparentDocument() {
  useEffect(() => {
    const { documentElement: html, body } = document
    const before = [html.style.background, body.style.background]
    html.style.background = 'transparent'
    body.style.background = 'transparent'
    return () => {
      html.style.background = before[0]
      body.style.background = before[1]
    }
  }, [])
}

export function useWindowSize() {
  const read = () => ({ width: window.innerWidth, height: window.innerHeight })
  const [size, setSize] = useState(read)
  useEffect(() => {
    const onResize = () => setSize(read())
    window.addEventListener('resize', onResize)
    return () => window.removeEventListener('resize', onResize)
  }, [])
  return size
}

/** Subscribes to a host event for the component's lifetime. */
export function useHostEvent(subscribe: () => Promise<() => void>, deps: unknown[] = []) {
  useEffect(() => {
    let off: (() => void) | undefined
    let gone = false
    void subscribe().then((unlisten) => (gone ? unlisten() : (off = unlisten)))
    return () => {
      gone = true
      off?.()
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps)
}

/** Window settings the page applies to its own window once; only the desktop host has windows to set. */
export function useOwnWindowSetup(setup: () => Promise<unknown>[]) {
  useEffect(() => {
    if (!isDesktopRuntime()) return
    for (const call of setup()) void call.catch(() => undefined)
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [])
}

/**
 * Tells the host where the page paints, once it is on screen, again when the fonts have come and
 * whenever one of the `watched` elements changes size, so the window can be shaped to it.
 */
export function usePaintedArea(measure: () => PaintedRect[], watched: RefObject<Element | null>[]) {
  useEffect(() => {
    if (!isDesktopRuntime()) return
    let frame = 0
    // Two frames: the first lays the page out, the second has painted it, so the window shows
    // painted content from the start.
    const send = () => {
      cancelAnimationFrame(frame)
      frame = requestAnimationFrame(() => {
        frame = requestAnimationFrame(() => void setPaintedArea(measure()).catch(() => undefined))
      })
    }
    const observer = new ResizeObserver(send)
    for (const ref of watched) if (ref.current) observer.observe(ref.current)
    send()
    void document.fonts.ready.then(send)
    return () => {
      cancelAnimationFrame(frame)
      observer.disconnect()
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [])
}

/** An element's box in points of the window, its corners rounded as drawn. */
export function paintedBox(element: Element): PaintedRect {
  const box = element.getBoundingClientRect()
  const radius = Number.parseFloat(getComputedStyle(element).borderTopLeftRadius) || 0
  return { x: box.x, y: box.y, width: box.width, height: box.height, radius: Math.min(radius, box.width / 2, box.height / 2) }
}
