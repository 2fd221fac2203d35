import { useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react'
import { flushSync } from 'react-dom'

/** Fits a composition-sized child into the available box, keeping its aspect and centring it. */
export function ScaledStage({
  width,
  height,
  style,
  className,
  children,
}: {
  width: number
  height: number
  style?: CSSProperties
  className?: string
  children: ReactNode
}) {
  const outer = useRef<HTMLDivElement>(null)
  const [box, setBox] = useState<{ w: number; h: number } | null>(null)

  useLayoutEffect(() => {
    const el = outer.current
    if (!el) return
    // The observer reports the box once it is laid out, with the page's own layout of that frame,
    // and the stage is fitted before the frame is painted. Reading the size here instead would lay
    // the page out once for every stage mounted, and a page of cards mounts many.
    const observer = new ResizeObserver(([entry]) => {
      const { width: w, height: h } = entry.contentRect
      flushSync(() => setBox((box) => (box?.w === w && box.h === h ? box : { w, h })))
    })
    observer.observe(el)
    return () => observer.disconnect()
  }, [])

  const scale = box && width > 0 && height > 0 ? Math.min(box.w / width, box.h / height) : 0
  return (
    <div ref={outer} className={className} style={{ position: 'relative', width: '100%', height: '100%', overflow: 'hidden', ...style }}>
      <div
        style={{
          position: 'absolute',
          width,
          height,
          left: box ? (box.w - width * scale) / 2 : 0,
          top: box ? (box.h - height * scale) / 2 : 0,
          transform: `scale(${scale})`,
          transformOrigin: '0 0',
          visibility: box ? 'visible' : 'hidden',
        }}
      >
        {children}
      </div>
    </div>
  )
}
