import type { Layer, Project } from '@/model/project'
import type { OwnedVideo } from './devices/deviceGeometry'
import type { CursorTrack } from '@/model/records'
import { AudioLayerView } from './layers/AudioLayerView'
import { BlurLayerView } from './layers/BlurLayerView'
import { DeviceLayerView } from './layers/DeviceLayerView'
import { LottieLayerView } from './layers/LottieLayerView'
import { ScreenRecordingLayerView } from './layers/ScreenRecordingLayerView'
import { ShapeLayerView } from './layers/ShapeLayerView'
import { TextLayerView } from './layers/TextLayerView'
import { TransitionLayerView } from './layers/TransitionLayerView'
import { VideoLayerView } from './layers/VideoLayerView'

export interface LayerViewProps {
  layer: Layer
  resolution: Project['resolution']
  /** The clips a device shows on its screen, in its order; unused by other kinds. */
  videos: readonly OwnedVideo[]
  assetUrls: Record<string, string>
  cursorTracks?: Record<string, CursorTrack>
}

/** The view of one top-level layer, by its type; a type this version does not know draws nothing. */
export function LayerView({ layer, resolution, videos, assetUrls, cursorTracks }: LayerViewProps) {
  switch (layer.type) {
    case 'video':
      return <VideoLayerView layer={layer} assetUrl={assetUrls[layer.assetId]} />
    case 'screen-recording':
      return (
        <ScreenRecordingLayerView
          layer={layer}
          assetUrl={assetUrls[layer.assetId]}
          cursorTrack={cursorTracks?.[layer.assetId]}
          containerWidth={resolution.width}
          containerHeight={resolution.height}
        />
      )
    case 'text':
      return <TextLayerView layer={layer} />
    case 'audio':
      return <AudioLayerView layer={layer} assetUrl={assetUrls[layer.assetId]} />
    case 'device':
      return <DeviceLayerView layer={layer} videos={videos} assetUrls={assetUrls} cursorTracks={cursorTracks} />
    case 'transition':
      return <TransitionLayerView layer={layer} />
    case 'shape':
      return <ShapeLayerView layer={layer} />
    case 'blur':
      return <BlurLayerView layer={layer} />
    case 'lottie':
      return <LottieLayerView layer={layer} />
    default:
      return null
  }
}
