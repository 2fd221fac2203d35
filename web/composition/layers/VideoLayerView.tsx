import type { ReactNode } from 'react'
import { Video } from '@/motion/media/Video'
import { useCurrentFrame } from '@/motion/runtime/context'
import type { ScreenRecordingLayer, VideoLayer } from '@/model/project'
import { VIDEO_FILL, videoBoxAt, videoMediaRange } from './videoBoxAt'

export interface VideoLayerViewProps {
  layer: VideoLayer
  assetUrl: string | undefined
}

/** A video drawn full-frame, with its own sound. */
export function VideoLayerView({ layer, assetUrl }: VideoLayerViewProps) {
  if (!assetUrl) return null
  return <VideoBox layer={layer} url={assetUrl} />
}

/** The placed box of a video or screen recording with the video filling it; `children` are drawn over the video. */
export function VideoBox({ layer, url, children }: { layer: VideoLayer | ScreenRecordingLayer; url: string; children?: ReactNode }) {
  const frame = useCurrentFrame()
  return (
    <div data-layer={layer.id} style={videoBoxAt(layer, frame)}>
      <LayerVideo layer={layer} url={url} />
      {children}
    </div>
  )
}

/** The media element of a video layer, covering its box and playing from the trim point. */
export function LayerVideo({ layer, url }: { layer: VideoLayer | ScreenRecordingLayer; url: string }) {
  const { startFrom, endAt } = videoMediaRange(layer)
  return <Video src={url} startFrom={startFrom} endAt={endAt} style={VIDEO_FILL} />
}
