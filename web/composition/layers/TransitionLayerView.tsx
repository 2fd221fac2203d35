import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '@/motion/runtime/context'
import type { TransitionLayer } from '@/model/project'
import { transitionOpacityAt } from '../effects/transitionOpacity'

export interface TransitionLayerViewProps {
  layer: TransitionLayer
}

/** A fade of the whole picture from or to a colour. */
export function TransitionLayerView({ layer }: TransitionLayerViewProps) {
  const opacity = transitionOpacityAt(layer, useCurrentFrame())
  return <AbsoluteFill style={{ background: layer.color, opacity, pointerEvents: 'none' }} />
}
