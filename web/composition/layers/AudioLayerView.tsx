import type { AudioLayer } from '../../model/project'

export interface AudioLayerViewProps {
  layer: AudioLayer
  assetUrl: string | undefined
}

/** Music or voice-over with its fades. Draws nothing until its layer kind is built. */
export function AudioLayerView(_props: AudioLayerViewProps) {
  return null
}
