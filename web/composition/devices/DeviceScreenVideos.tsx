import type { DeviceLayer, Project } from '@/model/project'
import { Sequence } from '@/motion/runtime/Sequence'
import type { CursorTrack } from '@/model/records'
import { DeviceVideoView } from '../layers/DeviceVideoView'
import { ScreenRecordingLayerView } from '../layers/ScreenRecordingLayerView'
import { ownedVideos } from './deviceGeometry'
import type { DeviceMockup } from './deviceMockups'

export interface DeviceScreenVideosProps {
  device: DeviceLayer
  mockup: DeviceMockup
  project: Project
  assetUrls: Record<string, string>
  cursorTracks?: Record<string, CursorTrack>
}

/** The device's videos on its screen, each over its own span measured from the device's start. */
export function DeviceScreenVideos({ device, mockup, project, assetUrls, cursorTracks }: DeviceScreenVideosProps) {
  return ownedVideos(device, project).map((video) => {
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
