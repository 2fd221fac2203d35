import { useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react'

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
    const measure = () => setBox({ w: el.clientWidth, h: el.clientHeight })
    measure()
    const observer = new ResizeObserver(measure)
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
