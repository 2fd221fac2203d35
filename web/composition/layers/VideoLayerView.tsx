import type { VideoLayer } from '../../model/project'

export interface VideoLayerViewProps {
  layer: VideoLayer
  assetUrl: string | undefined
}

/** A top-level video layer. Draws nothing until its layer kind is built. */
export function VideoLayerView(_props: VideoLayerViewProps) {
  return null
}
