// Whether the transport bar fits on one line at its width, or folds into its compact form: the
// frame-stepping buttons stay, set-end, split and the zoom group move into one menu, and the
// read-out takes two lines. Widths are the bar's own metrics in CSS pixels.

const ICON_BUTTON = 28
const GAP = 4
const PADDING = 16
/** The zoom group: three icon buttons, the 48-pixel percentage and the group's border. */
const ZOOM_GROUP = 3 * ICON_BUTTON + 48 + 2
/** One character of the 12-pixel monospaced read-out, rounded up. */
export const READOUT_CHAR_WIDTH = 7.5

/** Seven transport buttons, the read-out's margin, the zoom group and the hide button, with their gaps. */
const FULL_FIXED = PADDING + 7 * ICON_BUTTON + 6 * GAP + 8 + GAP + ZOOM_GROUP + GAP + ICON_BUTTON

export type TransportLayout = 'full' | 'compact'

/**
 * The layout for a bar `width` pixels wide whose read-out is `readout`. An unmeasured bar (width 0)
 * is drawn full, as before it is laid out nothing can be clipped.
 */
export function transportLayout(width: number, readout: string): TransportLayout {
  if (width <= 0) return 'full'
  return width >= FULL_FIXED + readout.length * READOUT_CHAR_WIDTH ? 'full' : 'compact'
}
