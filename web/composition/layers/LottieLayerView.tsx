import type { LottieLayer } from '../../model/project'

export interface LottieLayerViewProps {
  layer: LottieLayer
}

/** A Lottie animation. Draws nothing until its layer kind is built. */
export function LottieLayerView(_props: LottieLayerViewProps) {
  return null
}
