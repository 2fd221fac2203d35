import type { DeviceLayer } from '@/model/project'
import type { CameraPose } from '../camera/CameraPose'
import { evaluateCamera } from '../camera/evaluateCamera'
import { introOutroStyle, type AnimationStyle } from '../introOutroStyle'
import { depthSliceColor, depthSliceCount, devicePerspective, deviceShadow, lidAngle, motionBlurAt, motionBlurFilterId } from './deviceGeometry'
import type { DeviceMockup } from './deviceMockups'

/** Everything that changes from frame to frame in a device's drawing. */
export interface DeviceFrame {
  pose: CameraPose
  anim: AnimationStyle
  /** The outer box's CSS filter: the intro/outro filter and the motion blur; undefined for none. */
  filter: string | undefined
  motionBlur: { id: string; blurX: number; blurY: number } | undefined
  /**
   * Whether the device faces the camera squarely at this frame (no tilt about x or y, lid open): its
   * depth slices then lie wholly behind the body, so it is drawn as a flat 2D box without the 3D
   * stack, which the compositor would otherwise draw slice by slice.
   */
  flat: boolean
  cameraTransform: string
  tiltTransform: string
  perspective: number
  /** The lid's rotation, set only on a device with a lid. */
  lidTransform: string | undefined
  shadow: string
  sliceColors: string[]
}

/** The drawing state of a device at local frame f (0 = the device's start). */
export function deviceFrameAt(f: number, layer: DeviceLayer, mockup: DeviceMockup): DeviceFrame {
  const pose = evaluateCamera(f, layer)
  const anim = introOutroStyle(f, layer.durationInFrames, layer.intro, layer.outro)
  const blur = layer.motionBlur === true ? motionBlurAt(f, layer, mockup, pose) : undefined
  const motionBlur = blur && { id: motionBlurFilterId(layer.id), ...blur }
  const filters = [anim.filter === 'none' ? undefined : anim.filter, motionBlur && `url(#${motionBlur.id})`].filter(Boolean)
  const angle = lidAngle(mockup, f, layer)
  const flat = pose.tiltX === 0 && pose.tiltY === 0 && (angle === undefined || angle === 0)
  const n = flat ? 0 : depthSliceCount(mockup)
  return {
    pose,
    anim,
    filter: filters.length ? filters.join(' ') : undefined,
    motionBlur,
    flat,
    cameraTransform: `translate(${pose.x}px, ${pose.y}px) scale(${pose.scale})`,
    tiltTransform: flat ? `rotate(${pose.tiltZ}deg)` : `rotateX(${pose.tiltX}deg) rotateY(${pose.tiltY}deg) rotateZ(${pose.tiltZ}deg)`,
    perspective: devicePerspective(mockup),
    lidTransform: angle === undefined || flat ? undefined : `rotateX(${angle}deg)`,
    shadow: deviceShadow(layer.shadow, pose),
    sliceColors: Array.from({ length: n }, (_, i) => depthSliceColor(i, n)),
  }
}
