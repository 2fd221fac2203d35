import type { VideoLayer } from '../../model/project'
import { Video } from '../../motion/media/Video'
import { AbsoluteFill } from '../../motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '../../motion/runtime/context'
import { introOutroStyle } from '../introOutroStyle'

export interface DeviceVideoViewProps {
  url: string
  layer: VideoLayer
}

/**
 * A video on a device's screen: it fills the screen with its intro and outro; the layer's own
 * placement and opacity apply only at the top level.
 */
export function DeviceVideoView({ url, layer }: DeviceVideoViewProps) {
  const frame = useCurrentFrame()
  const anim = introOutroStyle(frame, layer.durationInFrames, layer.intro, layer.outro)
  const trim = layer.trimStartFrame ?? 0
  return (
    <AbsoluteFill
      style={{ opacity: anim.opacity, transform: anim.transform, filter: anim.filter, willChange: 'transform, opacity, filter' }}
    >
      <Video src={url} startFrom={trim} endAt={trim + layer.durationInFrames} style={{ width: '100%', height: '100%', objectFit: 'cover' }} />
    </AbsoluteFill>
  )
}
