import { useCurrentFrame } from '@/motion/runtime/context'
import type { ScreenRecordingLayer, VideoLayer } from '@/model/project'
import type { CursorTrack } from '@/model/records'
import { ScreenRecordingLayerView } from './ScreenRecordingLayerView'
import { LayerVideo } from './VideoLayerView'
import { deviceVideoBoxAt } from './videoBoxAt'

export interface DeviceVideoViewProps {
  url: string | undefined
  layer: VideoLayer | ScreenRecordingLayer
  /** For a screen recording: its mouse track, if any. */
  cursorTrack?: CursorTrack
  /** For a screen recording: the size of the device screen in composition pixels. */
  containerWidth?: number
  containerHeight?: number
}

/**
 * A video on a device screen, drawn at the video's local frame. A plain video fills the screen with
 * only its intro and outro applied (its own placement and opacity belong to the top level); a
 * screen recording keeps its placement and draws its cursor and clicks against the screen's size.
 */
export function DeviceVideoView({ url, layer, cursorTrack, containerWidth = 0, containerHeight = 0 }: DeviceVideoViewProps) {
  const frame = useCurrentFrame()
  if (!url) return null
  if (layer.type === 'screen-recording') {
    return (
      <ScreenRecordingLayerView
        layer={layer}
        assetUrl={url}
        cursorTrack={cursorTrack}
        containerWidth={containerWidth}
        containerHeight={containerHeight}
      />
    )
  }
  return (
    <div data-layer={layer.id} style={deviceVideoBoxAt(layer, frame)}>
      <LayerVideo layer={layer} url={url} />
    </div>
  )
}
