import type { ShapeLayer } from '../../model/project'

export interface ShapeLayerViewProps {
  layer: ShapeLayer
}

/** A shape, or a focus mask around it. Draws nothing until its layer kind is built. */
export function ShapeLayerView(_props: ShapeLayerViewProps) {
  return null
}
