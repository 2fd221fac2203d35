import type { CameraKeyframe, DeviceLayer } from '@/model/project'

export const POSE_KEYS = ['scale', 'x', 'y', 'tiltX', 'tiltY', 'tiltZ'] as const

/** Where the camera puts a device: x and y in project pixels from the composition centre, tilts in degrees. */
export type CameraPose = Pick<CameraKeyframe, (typeof POSE_KEYS)[number]>

/** The device's own placement, which the camera starts from and returns to. */
export function baseCameraPose(device: Pick<DeviceLayer, 'scale' | 'x' | 'y' | 'tilt'>): CameraPose {
  return {
    scale: device.scale,
    x: device.x,
    y: device.y,
    tiltX: device.tilt?.x ?? 0,
    tiltY: device.tilt?.y ?? 0,
    tiltZ: device.tilt?.z ?? 0,
  }
}
