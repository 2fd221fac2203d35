import type { DeviceLayer, Layer, Project } from '@/model/project'

/**
 * The device whose camera moves the background at project frame `frame`: the first device (in
 * document order, hidden ones too) on screen at that frame, else the first device at all.
 */
export function cameraDeviceAt(project: Pick<Project, 'layers'>, frame: number): DeviceLayer | undefined {
  const devices = project.layers.filter((l: Layer): l is DeviceLayer => l.type === 'device')
  return devices.find((d) => d.startFrame <= frame && frame <= d.startFrame + d.durationInFrames) ?? devices[0]
}
