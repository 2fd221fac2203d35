import { useEffect, useState } from 'react'
import { isDesktopRuntime } from '@/platform'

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
