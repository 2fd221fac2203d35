import type { CameraKeyframe, CameraSegment, DeviceLayer } from '@/model/project'
import { findMockup } from '../devices/deviceMockups'
import { motionEasing } from '../easingMaps'
import { baseCameraPose, POSE_KEYS, type CameraPose } from './CameraPose'
import { segmentValueAt, type SegmentPick } from './segmentValueAt'

export type CameraDevice = Pick<DeviceLayer, 'mockup' | 'scale' | 'x' | 'y' | 'tilt' | 'cameraKeyframes' | 'cameraSegments'>

/** A segment frames the device (moves scale and position) unless it is a pure tilt or changes nothing. */
function frames(s: CameraSegment): boolean {
  return s.category !== 'tilt' && (s.zoom !== 1 || s.focusX !== 0.5 || s.focusY !== 0.5)
}

/** What each segment asks of each pose property; undefined when it leaves the property alone. */
function segmentPicks(base: CameraPose, bodyWidth: number, bodyHeight: number): Record<keyof CameraPose, SegmentPick<CameraSegment>> {
  // the focus point of the body moves to where the body's centre was, magnified by the zoom
  return {
    scale: (s) => (frames(s) ? base.scale * s.zoom : undefined),
    x: (s) => (frames(s) ? base.x - (s.focusX - 0.5) * bodyWidth * base.scale * s.zoom : undefined),
    y: (s) => (frames(s) ? base.y - (s.focusY - 0.5) * bodyHeight * base.scale * s.zoom : undefined),
    tiltX: (s) => s.tiltX,
    tiltY: (s) => s.tiltY,
    tiltZ: (s) => s.tiltZ,
  }
}

function keyframePose(k: CameraKeyframe): CameraPose {
  return { scale: k.scale, x: k.x, y: k.y, tiltX: k.tiltX, tiltY: k.tiltY, tiltZ: k.tiltZ }
}

function keyframesAt(f: number, keyframes: readonly CameraKeyframe[]): CameraPose {
  const sorted = [...keyframes].sort((a, b) => a.frame - b.frame)
  const first = sorted[0]
  const last = sorted[sorted.length - 1]
  if (f <= first.frame) return keyframePose(first)
  if (f >= last.frame) return keyframePose(last)
  for (let i = 0; i + 1 < sorted.length; i++) {
    const k0 = sorted[i]
    const k1 = sorted[i + 1]
    if (k0.frame <= f && f <= k1.frame) {
      // the easing belongs to the keyframe being moved to
      const e = k1.frame === k0.frame ? 1 : motionEasing(k1.easing)((f - k0.frame) / (k1.frame - k0.frame))
      const pose = {} as CameraPose
      for (const key of POSE_KEYS) pose[key] = k0[key] + (k1[key] - k0[key]) * e
      return pose
    }
  }
  return keyframePose(last)
}

/**
 * The camera pose of a device at device frame `f` (any frame, before its start and after its end
 * included). Segments take precedence over keyframes wherever the device has any segment; a device
 * with neither stands at its own placement.
 */
export function evaluateCamera(f: number, device: CameraDevice): CameraPose {
  const base = baseCameraPose(device)
  const segments = device.cameraSegments ?? []
  if (segments.length > 0) {
    const mockup = findMockup(device.mockup)
    const picks = segmentPicks(base, mockup?.width ?? 0, mockup?.height ?? 0)
    const pose = {} as CameraPose
    for (const key of POSE_KEYS) pose[key] = segmentValueAt(f, segments, picks[key], base[key])
    return pose
  }
  const keyframes = device.cameraKeyframes ?? []
  if (keyframes.length > 0) return keyframesAt(f, keyframes)
  return base
}
