import type { DeviceLayer } from '@/model/project'

/**
 * Whether the camera of `device` moves the background at project frame `frame`: the first camera
 * segment covering the frame decides when it says so, otherwise the device (on unless switched off).
 */
export function parallaxAt(frame: number, device: Pick<DeviceLayer, 'startFrame' | 'parallax' | 'cameraSegments'>): boolean {
  const f = frame - device.startFrame
  const covering = (device.cameraSegments ?? []).find((s) => s.startFrame <= f && f <= s.startFrame + s.durationInFrames)
  if (covering?.parallax !== undefined) return covering.parallax
  return device.parallax !== false
}
