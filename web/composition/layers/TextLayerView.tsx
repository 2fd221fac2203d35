import type { TextLayer } from '../../model/project'

export interface TextLayerViewProps {
  layer: TextLayer
}

/** An animated text or counter. Draws nothing until its layer kind is built. */
export function TextLayerView(_props: TextLayerViewProps) {
  return null
}
