import { useMemo } from 'react'
import { useVideoConfig } from '@/motion/runtime/context'
import { Sequence } from '@/motion/runtime/Sequence'
import type { ClickStyle } from '@/model/project'
import type { CursorTrack } from '@/model/records'
import { ClickEffect } from './ClickEffect'
import { coverPosition } from './coverPosition'
import { placeClicks, trackRateRatio } from './trackTime'

export interface ClickOverlayProps {
  track: CursorTrack
  clicks: ClickStyle
  trimStartFrame: number
  durationInFrames: number
  recordedWidth: number
  recordedHeight: number
  containerWidth: number
  containerHeight: number
}

/** A mark at every recorded click, shown from the click's moment for the effect's length. */
export function ClickOverlay(props: ClickOverlayProps) {
  const { track, clicks, trimStartFrame, durationInFrames, recordedWidth, recordedHeight, containerWidth, containerHeight } = props
  const { fps } = useVideoConfig()
  const ratio = trackRateRatio(track.fps, fps)
  const placed = useMemo(
    () => placeClicks(track.clicks ?? [], trimStartFrame, durationInFrames, clicks.durationFrames, ratio),
    [track.clicks, trimStartFrame, durationInFrames, clicks.durationFrames, ratio],
  )
  return (
    <div style={{ position: 'absolute', inset: 0, pointerEvents: 'none' }}>
      {placed.map(({ click, index, layerFrame }) => {
        const { leftPct, topPct } = coverPosition(click.x, click.y, recordedWidth, recordedHeight, containerWidth, containerHeight)
        return (
          <Sequence key={`${click.frame}-${index}`} from={layerFrame} durationInFrames={clicks.durationFrames} layout="none">
            <div style={{ position: 'absolute', left: `${leftPct}%`, top: `${topPct}%`, width: 0, height: 0 }}>
              <ClickEffect style={clicks.style} color={clicks.color} size={clicks.size} durationFrames={clicks.durationFrames} />
            </div>
          </Sequence>
        )
      })}
    </div>
  )
}
