import type { CSSProperties } from 'react'

/** The visible stand-in for media that failed to load, naming what failed. */
export function MediaError({ what, src, style, className }: { what: string; src: string; style?: CSSProperties; className?: string }) {
  return (
    <div
      role="alert"
      data-media-error={src}
      className={className}
      style={{
        ...style,
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        background: '#3b0d0d',
        color: '#fecaca',
        font: '600 24px system-ui, sans-serif',
        padding: 12,
        overflowWrap: 'anywhere',
        textAlign: 'center',
      }}
    >
      {what} failed to load: {src}
    </div>
  )
}
