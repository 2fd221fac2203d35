import type { TransitionLayer } from '../../model/project'

export interface TransitionLayerViewProps {
  layer: TransitionLayer
}

/** A fade of the whole picture from or to a colour. Draws nothing until its layer kind is built. */
export function TransitionLayerView(_props: TransitionLayerViewProps) {
  return null
}
