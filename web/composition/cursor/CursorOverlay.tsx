import { useCurrentFrame, useVideoConfig } from '@/motion/runtime/context'
import type { CursorStyle } from '@/model/project'
import type { CursorTrack } from '@/model/records'
import { coverPosition } from './coverPosition'
import { CursorGlyph } from './CursorGlyph'
import { cursorPositionAt } from './cursorPositionAt'
import { trackFrameAt, trackRateRatio } from './trackTime'

export interface CursorOverlayProps {
  track: CursorTrack
  cursor: CursorStyle
  trimStartFrame: number
  recordedWidth: number
  recordedHeight: number
  containerWidth: number
  containerHeight: number
}

/** The synthetic cursor of a screen recording, following the recorded mouse track. */
export function CursorOverlay({ track, cursor, trimStartFrame, recordedWidth, recordedHeight, containerWidth, containerHeight }: CursorOverlayProps) {
  const frame = useCurrentFrame()
  const { fps } = useVideoConfig()
  const point = cursorPositionAt(track.samples ?? [], trackFrameAt(frame, trimStartFrame, trackRateRatio(track.fps, fps)))
  if (!point) return null
  const { leftPct, topPct } = coverPosition(point.x, point.y, recordedWidth, recordedHeight, containerWidth, containerHeight)
  return (
    <div style={{ position: 'absolute', inset: 0, pointerEvents: 'none' }}>
      <div
        style={{
          position: 'absolute',
          left: `calc(${leftPct}% + ${cursor.offsetX || 0}px)`,
          top: `calc(${topPct}% + ${cursor.offsetY || 0}px)`,
          width: 0,
          height: 0,
        }}
      >
        <CursorGlyph preset={cursor.preset} sizePx={cursor.sizePx} color={cursor.color} />
      </div>
    </div>
  )
}
