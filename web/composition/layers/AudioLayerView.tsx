import { useCurrentFrame } from '@/motion/runtime/context'
import { Loop } from '@/motion/runtime/Loop'
import type { AudioLayer } from '@/model/project'
import { audioMediaRange, audioVolumeAt, layerVolume } from '../audio/audioVolumeAt'
import { LayerAudio } from '../audio/LayerAudio'

export interface AudioLayerViewProps {
  layer: AudioLayer
  assetUrl: string | undefined
}

/** Music or voice-over from its trim point, with its volume and fades. */
export function AudioLayerView({ layer, assetUrl }: AudioLayerViewProps) {
  if (!assetUrl) return null
  const sound = <AudioAtFrame layer={layer} url={assetUrl} />
  return layer.loop && layer.durationInFrames > 0 ? (
    <Loop durationInFrames={layer.durationInFrames} layout="none">
      {sound}
    </Loop>
  ) : (
    sound
  )
}

function AudioAtFrame({ layer, url }: { layer: AudioLayer; url: string }) {
  const frame = useCurrentFrame()
  const { startFrom, endAt } = audioMediaRange(layer)
  return <LayerAudio src={url} startFrom={startFrom} endAt={endAt} volume={audioVolumeAt(layer, frame)} amplified={layerVolume(layer) > 1} />
}
