import type { BlurLayer } from '../../model/project'

export interface BlurLayerViewProps {
  layer: BlurLayer
}

/** A box that frosts what lies behind it. Draws nothing until its layer kind is built. */
export function BlurLayerView(_props: BlurLayerViewProps) {
  return null
}
