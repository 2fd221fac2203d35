import type { DeviceLayer } from '@/model/project'
import { Sequence } from '@/motion/runtime/Sequence'
import type { CursorTrack } from '@/model/records'
import { DeviceVideoView } from '../layers/DeviceVideoView'
import { ScreenRecordingLayerView } from '../layers/ScreenRecordingLayerView'
import type { OwnedVideo } from './deviceGeometry'
import type { DeviceMockup } from './deviceMockups'

export interface DeviceScreenVideosProps {
  device: DeviceLayer
  mockup: DeviceMockup
  /** The shown clips, in the device's order (`ownedVideos`). */
  videos: readonly OwnedVideo[]
  assetUrls: Record<string, string>
  cursorTracks?: Record<string, CursorTrack>
}

/** The device's videos on its screen, each over its own span measured from the device's start. */
export function DeviceScreenVideos({ device, mockup, videos, assetUrls, cursorTracks }: DeviceScreenVideosProps) {
  return videos.map((video) => {
    const url = Object.hasOwn(assetUrls, video.assetId) ? assetUrls[video.assetId] : undefined
    if (!url) return null
    return (
      <Sequence
        key={video.id}
        from={video.startFrame - device.startFrame}
        durationInFrames={video.durationInFrames}
        name={video.name}
        layout="none"
      >
        {video.type === 'video' ? (
          <DeviceVideoView url={url} layer={video} />
        ) : (
          <ScreenRecordingLayerView
            layer={video}
            assetUrl={url}
            cursorTrack={cursorTracks?.[video.assetId]}
            containerWidth={mockup.screen.width}
            containerHeight={mockup.screen.height}
          />
        )}
      </Sequence>
    )
  })
}
