import { useCurrentFrame } from './EditorSessionProvider'

/**
 * Classes of a display that changes with every frame: its own layout and paint, on its own
 * compositing layer, so the panel around it is neither laid out nor repainted for a new frame.
 */
export const FRAME_DISPLAY = '[contain:layout_paint] will-change-transform'

/**
 * "f N": the playhead's frame, counted from `from` (a layer's start). The one part of a panel that
 * follows the player, so the panel around it stays still while the project plays; laid out and
 * painted on its own (`FRAME_DISPLAY`), so a new number repaints the number alone.
 */
export function PlayheadFrame({ from = 0 }: { from?: number }) {
  const frame = Math.max(0, useCurrentFrame() - from)
  return (
    <span data-frame-readout="" className={`text-[11px] tabular-nums text-[var(--text-3)] ${FRAME_DISPLAY}`}>
      f {frame}
    </span>
  )
}
