import { CURSOR_HOTSPOTS, isDrawnCursorPreset } from './cursorHotspots'
import { CURSOR_PICTURES } from './cursorPictures'

export interface CursorGlyphProps {
  preset: string
  sizePx: number
  color?: string
}

/** A cursor picture of `sizePx` square, placed so that its hotspot lies on the enclosing anchor. */
export function CursorGlyph({ preset, sizePx, color }: CursorGlyphProps) {
  if (!isDrawnCursorPreset(preset)) return null
  const hotspot = CURSOR_HOTSPOTS[preset]
  return (
    <div
      data-cursor={preset}
      draggable={false}
      style={{
        position: 'absolute',
        left: 0,
        top: 0,
        width: sizePx,
        height: sizePx,
        transform: `translate(${-hotspot.x * 100}%, ${-hotspot.y * 100}%)`,
        pointerEvents: 'none',
        color: color || '#ffffff',
      }}
      // Our own bundled pictures, never outside markup.
      dangerouslySetInnerHTML={{ __html: CURSOR_PICTURES[preset] }}
    />
  )
}
