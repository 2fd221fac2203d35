import type { DrawnCursorPreset } from './cursorHotspots'
import systemArrow from '../../../public/cursors/system-arrow.svg?raw'
import systemPointer from '../../../public/cursors/system-pointer.svg?raw'
import macosArrow from '../../../public/cursors/macos-arrow.svg?raw'
import macosPointer from '../../../public/cursors/macos-pointer.svg?raw'
import winArrow from '../../../public/cursors/win-arrow.svg?raw'
import dot from '../../../public/cursors/dot.svg?raw'
import ring from '../../../public/cursors/ring.svg?raw'

// The cursor pictures are built into the page as markup rather than loaded as images: an <img>
// cannot pass a colour into the SVG, so its `currentColor` fill would always come out black.
// Inline, the picture takes the colour of the element around it and needs no load to draw.
const SOURCES: Record<DrawnCursorPreset, string> = {
  'system-arrow': systemArrow,
  'system-pointer': systemPointer,
  'macos-arrow': macosArrow,
  'macos-pointer': macosPointer,
  'win-arrow': winArrow,
  dot,
  ring,
}

/** The SVG root element stretched over its box, so the picture scales with the cursor size. */
function fitToBox(svg: string): string {
  return svg.replace(/<svg\b/, '<svg width="100%" height="100%" style="display:block" aria-hidden="true" focusable="false"')
}

export const CURSOR_PICTURES: Readonly<Record<DrawnCursorPreset, string>> = Object.freeze(
  Object.fromEntries(Object.entries(SOURCES).map(([k, v]) => [k, fitToBox(v)])) as Record<DrawnCursorPreset, string>,
)
