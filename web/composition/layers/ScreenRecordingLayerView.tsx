import type { ScreenRecordingLayer } from '../../model/project'
import type { CursorTrack } from '../../storage/records'

export interface ScreenRecordingLayerViewProps {
  layer: ScreenRecordingLayer
  assetUrl: string | undefined
  cursorTrack?: CursorTrack
  containerWidth: number
  containerHeight: number
}

/** A screen recording with its synthetic cursor and click effects. Draws nothing until its layer kind is built. */
export function ScreenRecordingLayerView(_props: ScreenRecordingLayerViewProps) {
  return null
}
