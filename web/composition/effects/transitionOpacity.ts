import { interpolate } from '@/motion/math/interpolate'
import type { TransitionLayer } from '@/model/project'
import { motionEasing } from '../easingMaps'

/**
 * Opacity of a transition's colour at local frame `frame`: "in" lifts the colour off the picture
 * (1 → 0), "out" fades the picture into it (0 → 1); the layer's last frame reaches the end value.
 */
export function transitionOpacityAt(layer: Pick<TransitionLayer, 'direction' | 'easing' | 'durationInFrames'>, frame: number): number {
  const last = Math.max(1, layer.durationInFrames - 1)
  const range: [number, number] = layer.direction === 'in' ? [1, 0] : [0, 1]
  return interpolate(frame, [0, last], range, {
    easing: motionEasing(layer.easing),
    extrapolateLeft: 'clamp',
    extrapolateRight: 'clamp',
  })
}
