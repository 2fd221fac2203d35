import { useCurrentFrame } from './EditorSessionProvider'

/**
 * "f N": the playhead's frame, counted from `from` (a layer's start). The one part of a panel that
 * follows the player, so the panel around it stays still while the project plays.
 */
export function PlayheadFrame({ from = 0 }: { from?: number }) {
  const frame = Math.max(0, useCurrentFrame() - from)
  return (
    <span data-frame-readout="" className="text-[11px] tabular-nums text-[var(--text-3)]">
      f {frame}
    </span>
  )
}
