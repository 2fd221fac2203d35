import type { CameraKeyframe, CameraPresetId, CameraSegment, DeviceLayer, Layer, Project } from '../project'
import { round } from '../math'
import { findLayer, fpsOf, mapLayer, placeStart, sortByStart } from './common'

const asDevice = (l: Layer | undefined): DeviceLayer | undefined => (l?.type === 'device' ? l : undefined)
const endOf = (l: Layer) => l.startFrame + l.durationInFrames

/** Changes a device through `change`; other layers (and unknown ids) are left alone. */
const mapDevice = (p: Project, id: string, change: (d: DeviceLayer) => DeviceLayer, now: number) =>
  mapLayer(p, id, (l) => (l.type === 'device' ? change(l) : l), now)

/**
 * Appends a clip to a device's screen: it starts where the device's last clip ends (or where
 * the device starts), and the device grows to cover it.
 */
export function attachVideoToDevice(p: Project, deviceId: string, layerId: string, now: number): Project {
  const device = asDevice(findLayer(p, deviceId))
  const video = findLayer(p, layerId)
  if (!device || !video || device.videoLayerIds.includes(layerId)) return p
  const shown = device.videoLayerIds.map((id) => findLayer(p, id)).filter((l): l is Layer => l !== undefined)
  const start = shown.length ? Math.max(...shown.map(endOf)) : device.startFrame
  const durationInFrames = Math.max(device.durationInFrames, start + video.durationInFrames - device.startFrame)
  const layers = p.layers.map((l) => {
    if (l.id === layerId) return { ...l, startFrame: start }
    if (l.id === deviceId) return { ...device, videoLayerIds: [...device.videoLayerIds, layerId], durationInFrames }
    return l
  })
  return { ...p, layers, updatedAt: now }
}

/** Replaces a device's keyframes with those of a camera preset. */
export function setCameraPreset(
  p: Project,
  deviceId: string,
  presetId: CameraPresetId,
  cameraKeyframes: CameraKeyframe[],
  now: number,
): Project {
  return mapDevice(p, deviceId, (d) => ({ ...d, cameraKeyframes, cameraPresetId: presetId }), now)
}

/** Length and start of a new camera segment asked at a device-relative frame: round(fps × 2) frames inside the device. */
export function cameraSegmentPlacement(p: Project, device: DeviceLayer, frame: number) {
  const length = round(fpsOf(p) * 2)
  return { length, start: placeStart(frame, length, device.durationInFrames) }
}

export function addCameraSegment(p: Project, deviceId: string, segment: CameraSegment, now: number): Project {
  return mapDevice(p, deviceId, (d) => ({ ...d, cameraSegments: sortByStart([...d.cameraSegments, segment]) }), now)
}

export function updateCameraSegment(
  p: Project,
  deviceId: string,
  segmentId: string,
  patch: Partial<CameraSegment>,
  now: number,
): Project {
  return mapDevice(
    p,
    deviceId,
    (d) => {
      if (!d.cameraSegments.some((s) => s.id === segmentId)) return d
      const merged = d.cameraSegments.map((s) => (s.id === segmentId ? { ...s, ...patch } : s))
      return { ...d, cameraSegments: sortByStart(merged) }
    },
    now,
  )
}

export function removeCameraSegment(p: Project, deviceId: string, segmentId: string, now: number): Project {
  return mapDevice(
    p,
    deviceId,
    (d) =>
      d.cameraSegments.some((s) => s.id === segmentId)
        ? { ...d, cameraSegments: d.cameraSegments.filter((s) => s.id !== segmentId) }
        : d,
    now,
  )
}
