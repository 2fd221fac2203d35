import type { DeviceLayer } from '@/model/project'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '@/motion/runtime/context'
import type { CursorTrack } from '@/model/records'
import { DeviceBody, LaptopBase } from '../devices/DeviceBody'
import type { OwnedVideo } from '../devices/deviceGeometry'
import { deviceFrameAt } from '../devices/deviceFrameAt'
import { findMockup } from '../devices/deviceMockups'
import { DeviceScreenVideos } from '../devices/DeviceScreenVideos'
import { MotionBlurFilter } from '../devices/MotionBlurFilter'

export interface DeviceLayerViewProps {
  layer: DeviceLayer
  /** The shown clips on its screen, in its order (`ownedVideos`). */
  videos: readonly OwnedVideo[]
  assetUrls: Record<string, string>
  cursorTracks?: Record<string, CursorTrack>
}

const PRESERVE_3D = { transformStyle: 'preserve-3d' } as const
const FLAT = {} as const

/**
 * A device mockup at its local frame: centred in the composition, moved by its camera, tilted in
 * 3D (drawn flat while it faces the camera squarely), with its intro and outro, optional motion blur and the videos it owns on its screen.
 */
export function DeviceLayerView({ layer, videos, assetUrls, cursorTracks }: DeviceLayerViewProps) {
  const frame = useCurrentFrame()
  const mockup = findMockup(layer.mockup)
  if (!mockup) return null
  const d = deviceFrameAt(frame, layer, mockup)
  const space = d.flat ? FLAT : PRESERVE_3D
  return (
    <AbsoluteFill
      style={{ alignItems: 'center', justifyContent: 'center', opacity: d.anim.opacity, transform: d.anim.transform, filter: d.filter }}
    >
      {d.motionBlur && <MotionBlurFilter {...d.motionBlur} />}
      <div data-device-camera="" style={{ transform: d.cameraTransform, perspective: d.flat ? undefined : `${d.perspective}px`, ...space }}>
        <div data-device-tilt="" style={{ transform: d.tiltTransform, ...space }}>
          <div
            data-vellorand-device-id={layer.id}
            style={{
              display: 'inline-flex',
              flexDirection: 'column',
              alignItems: 'center',
              perspective: mockup.base && !d.flat ? '1600px' : undefined,
              ...space,
            }}
          >
            <DeviceBody
              mockup={mockup}
              flat={d.flat}
              shadow={d.shadow}
              lidTransform={d.lidTransform}
              sliceColors={d.sliceColors}
              hideNotch={layer.hideNotch === true}
            >
              <DeviceScreenVideos device={layer} mockup={mockup} videos={videos} assetUrls={assetUrls} cursorTracks={cursorTracks} />
            </DeviceBody>
            {mockup.base && <LaptopBase base={mockup.base} />}
          </div>
        </div>
      </div>
    </AbsoluteFill>
  )
}
