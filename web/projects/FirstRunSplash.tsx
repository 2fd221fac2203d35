import { useCallback, useEffect, useRef, useState } from 'react'

/** Local-storage key; "1" means the splash has been seen. */
export const SPLASH_SEEN_KEY = 'vellorand.splash.seen.v1'
/** A window event that shows the splash again. */
export const SPLASH_SHOW_EVENT = 'vellorand:splash:show'
export const SPLASH_HOLD_MS = 1800
export const SPLASH_FADE_MS = 420

function splashSeen(): boolean {
  try {
    return window.localStorage.getItem(SPLASH_SEEN_KEY) !== null
  } catch {
    // storage we cannot read: treat as seen rather than show it on every start
    return true
  }
}

function markSplashSeen() {
  try {
    window.localStorage.setItem(SPLASH_SEEN_KEY, '1')
  } catch {}
}

/** The title card shown over the projects page on the first start, until a click or 1.8 s. */
export function FirstRunSplash() {
  const [mounted, setMounted] = useState(false)
  const [visible, setVisible] = useState(false)
  const [closing, setClosing] = useState(false)
  // Counts the shows, so a show while fading (still visible) starts the hold again.
  const [shows, setShows] = useState(0)
  const fadeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined)

  useEffect(() => {
    setMounted(true)
    setVisible(!splashSeen())
    const show = () => {
      clearTimeout(fadeTimer.current)
      setClosing(false)
      setVisible(true)
      setShows((n) => n + 1)
    }
    window.addEventListener(SPLASH_SHOW_EVENT, show)
    return () => {
      window.removeEventListener(SPLASH_SHOW_EVENT, show)
      clearTimeout(fadeTimer.current)
    }
  }, [])

  const close = useCallback(() => {
    markSplashSeen()
    setClosing(true)
    clearTimeout(fadeTimer.current)
    fadeTimer.current = setTimeout(() => setVisible(false), SPLASH_FADE_MS)
  }, [])

  useEffect(() => {
    if (!visible) return
    const hold = setTimeout(close, SPLASH_HOLD_MS)
    return () => clearTimeout(hold)
  }, [visible, shows, close])

  if (!mounted || !visible) return null
  return (
    <div
      className="vellorand-splash drag-region fixed inset-0 z-[100]"
      data-vellorand-drag-region=""
      data-closing={closing ? 'true' : undefined}
      role="status"
      aria-label="Vellorand"
      onClick={close}
    >
      <div className="vellorand-splash__glow" aria-hidden="true" />
      <div className="vellorand-splash__center">
        <div className="vellorand-splash__logo" role="img" aria-label="Vellorand" draggable={false} />
        <h1 className="vellorand-splash__wordmark">
          <span>Vel</span>
          <span className="vellorand-splash__accent">lor</span>
          <span>and</span>
        </h1>
        <div className="vellorand-splash__rule" aria-hidden="true" />
      </div>
    </div>
  )
}
