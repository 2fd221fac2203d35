import type { CSSProperties } from 'react'

/** The name of the file at the end of a media address, decoded: what the user knows it by. */
export function mediaFileName(src: string): string {
  if (src.startsWith('data:')) return 'embedded file'
  const path = src.split(/[?#]/, 1)[0]
  let decoded = path
  try {
    decoded = decodeURIComponent(path)
  } catch {
    // a malformed escape: the address as it is
  }
  return decoded.slice(decoded.lastIndexOf('/') + 1) || decoded
}

/** The visible stand-in for media that failed to load, naming the file that failed. */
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
        boxSizing: 'border-box',
        background: 'var(--bg-2, #16161a)',
        border: '2px solid var(--border-default, #ffffff1a)',
        color: 'var(--text-2, #b5b5bc)',
        font: '500 24px system-ui, sans-serif',
        padding: 16,
        overflowWrap: 'anywhere',
        textAlign: 'center',
      }}
    >
      {what} failed to load: {mediaFileName(src)}
    </div>
  )
}
