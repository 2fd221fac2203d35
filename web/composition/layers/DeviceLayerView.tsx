import type { DeviceLayer, Project } from '../../model/project'
import type { CursorTrack } from '../../storage/records'

export interface DeviceLayerViewProps {
  layer: DeviceLayer
  project: Project
  assetUrls: Record<string, string>
  cursorTracks?: Record<string, CursorTrack>
}

/** A device mockup with its camera and the videos on its screen. Draws nothing until its layer kind is built. */
export function DeviceLayerView(_props: DeviceLayerViewProps) {
  return null
}
