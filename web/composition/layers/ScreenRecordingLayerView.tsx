import type { ScreenRecordingLayer } from '@/model/project'
import type { CursorTrack } from '@/model/records'
import { ClickOverlay } from '../cursor/ClickOverlay'
import { CursorOverlay } from '../cursor/CursorOverlay'
import { VideoBox } from './VideoLayerView'
import { videoMediaRange } from './videoBoxAt'

export interface ScreenRecordingLayerViewProps {
  layer: ScreenRecordingLayer
  assetUrl: string | undefined
  cursorTrack?: CursorTrack
  /** Size of the box the recording covers: the composition, or a device screen. */
  containerWidth: number
  containerHeight: number
}

/** A screen recording with its synthetic cursor and click effects. */
export function ScreenRecordingLayerView({ layer, assetUrl, cursorTrack, containerWidth, containerHeight }: ScreenRecordingLayerViewProps) {
  if (!assetUrl) return null
  const placement = {
    // the same first media frame as the picture, so the cursor stays on it
    trimStartFrame: videoMediaRange(layer).startFrom,
    recordedWidth: layer.recordedWidth,
    recordedHeight: layer.recordedHeight,
    containerWidth,
    containerHeight,
  }
  return (
    <VideoBox layer={layer} url={assetUrl}>
      {cursorTrack && layer.cursor?.visible && <CursorOverlay track={cursorTrack} cursor={layer.cursor} {...placement} />}
      {cursorTrack && layer.clicks && layer.clicks.style !== 'none' && (
        <ClickOverlay track={cursorTrack} clicks={layer.clicks} durationInFrames={layer.durationInFrames} {...placement} />
      )}
    </VideoBox>
  )
}
