import { Lottie } from '@/motion/media/Lottie'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '@/motion/runtime/context'
import type { LottieLayer } from '@/model/project'
import { lottieBoxAt } from '../effects/boxes'
import { lottiePlayback } from '../effects/lottieSource'
import { useLottieData } from '../effects/useLottieData'

export interface LottieLayerViewProps {
  layer: LottieLayer
}

/** A Lottie animation stepped by the composition frame, from inline data or a fetched file. */
export function LottieLayerView({ layer }: LottieLayerViewProps) {
  const frame = useCurrentFrame()
  const data = useLottieData(layer.id, layer.src, layer.animationData)
  if (!data) return null
  const box = lottieBoxAt(layer, frame)
  const { playbackRate, direction } = lottiePlayback(layer)
  return (
    <AbsoluteFill style={{ alignItems: 'center', justifyContent: 'center', opacity: box.opacity, filter: box.filter }}>
      <div style={{ flex: 'none', width: box.width, height: box.height, transform: box.transform }}>
        <Lottie animationData={data} loop={layer.loop} playbackRate={playbackRate} direction={direction} />
      </div>
    </AbsoluteFill>
  )
}
