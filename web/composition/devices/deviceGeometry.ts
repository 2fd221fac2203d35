import type { DeviceLayer, DeviceShadow, LayerAnimation, Project, ScreenRecordingLayer, VideoLayer } from '@/model/project'
import { clamp, round } from '@/model/math'
import type { CameraPose } from '../camera/CameraPose'
import { evaluateCamera, type CameraDevice } from '../camera/evaluateCamera'
import { introOutroEasing } from '../easingMaps'
import type { DeviceMockup } from './deviceMockups'

/** The perspective of the camera box: deeper for wider devices, never flatter than 700 px. */
export function devicePerspective(mockup: DeviceMockup): number {
  return Math.max(700, round(mockup.width * 2.4))
}

/** Stacked boxes behind the body that give it thickness; a laptop has a base instead. */
export function depthSliceCount(mockup: DeviceMockup): number {
  return mockup.base ? 0 : Math.max(10, round(mockup.width * 0.05))
}

/** Background of depth slice i of n: darker towards the front, lighter further back. */
export function depthSliceColor(i: number, n: number): string {
  return `rgba(8,8,10,${0.9 - (i / n) * 0.35})`
}

const RIM = 'inset 0 0 0 2px rgba(255,255,255,0.04)'

/** The body's box shadow; an "adaptive" shadow falls away from the tilt. */
export function deviceShadow(shadow: DeviceShadow | string, pose: Pick<CameraPose, 'tiltX' | 'tiltY'>): string {
  switch (shadow) {
    case 'soft':
      return `${RIM}, 0 30px 50px rgba(0,0,0,0.25)`
    case 'hard':
      return `${RIM}, 0 20px 30px rgba(0,0,0,0.5)`
    case 'none':
      return RIM
    default:
      return `${RIM}, ${-pose.tiltY * 0.8}px ${30 + pose.tiltX * 0.5}px 40px rgba(0,0,0,0.35)`
  }
}

/** Id of a device's motion-blur filter: usable in `url(#…)` whatever the layer id holds. */
export function motionBlurFilterId(layerId: string): string {
  return `mb-${layerId.replace(/[^A-Za-z0-9_-]/g, '')}`
}

/** Below this many pixels in both directions the blur would not show and is skipped. */
const MOTION_BLUR_THRESHOLD = 0.3
const MOTION_BLUR_MAX = 60

/**
 * Directional blur (standard deviations in px) from the camera's move since the previous frame,
 * or undefined when the camera is (nearly) still.
 */
export function motionBlurAt(
  f: number,
  device: CameraDevice,
  mockup: Pick<DeviceMockup, 'width'>,
  pose: CameraPose = evaluateCamera(f, device),
): { blurX: number; blurY: number } | undefined {
  const prev = evaluateCamera(f - 1, device)
  const dx = pose.x - prev.x
  const dy = pose.y - prev.y
  const ds = (pose.scale - prev.scale) * mockup.width
  const dX = pose.tiltX - prev.tiltX
  const dY = pose.tiltY - prev.tiltY
  const z = Math.abs(ds) * 0.03
  const blurX = Math.min(MOTION_BLUR_MAX, Math.abs(dx + 4 * dY) * 0.6 + z)
  const blurY = Math.min(MOTION_BLUR_MAX, Math.abs(dy - 4 * dX) * 0.6 + z)
  return blurX > MOTION_BLUR_THRESHOLD || blurY > MOTION_BLUR_THRESHOLD ? { blurX, blurY } : undefined
}

const isLid = (a: LayerAnimation | undefined): a is LayerAnimation => a !== undefined && a.effect === 'lid' && a.durationInFrames > 0

/** How far a laptop lid is open at local frame f: 0 shut, 1 open; a "lid" intro opens it and a "lid" outro shuts it. */
export function lidOpenness(f: number, durationInFrames: number, intro?: LayerAnimation, outro?: LayerAnimation): number {
  const D = durationInFrames
  let openness = 1
  if (isLid(intro)) {
    const L = Math.min(intro.durationInFrames, D)
    if (f < L) openness = Math.min(openness, introOutroEasing(intro.easing)(clamp(L > 0 ? f / L : 1, 0, 1)))
  }
  if (isLid(outro)) {
    const S = D - Math.min(outro.durationInFrames, D)
    if (f > S) openness = Math.min(openness, 1 - introOutroEasing(outro.easing)(clamp(D > S ? (f - S) / (D - S) : 1, 0, 1)))
  }
  return openness
}

/** The lid's angle about the body's bottom edge in degrees (−90 shut, 0 open); undefined for a device without a lid. */
export function lidAngle(mockup: DeviceMockup, f: number, device: Pick<DeviceLayer, 'durationInFrames' | 'intro' | 'outro'>): number | undefined {
  if (!mockup.base) return undefined
  return -90 * (1 - lidOpenness(f, device.durationInFrames, device.intro, device.outro))
}

export type OwnedVideo = VideoLayer | ScreenRecordingLayer

/** The shown video and screen-recording layers on a device's screen, in its order (later ones on top). */
export function ownedVideos(device: Pick<DeviceLayer, 'videoLayerIds'>, project: Pick<Project, 'layers'>): OwnedVideo[] {
  const byId = new Map(project.layers.map((l) => [l.id, l]))
  const out: OwnedVideo[] = []
  for (const id of device.videoLayerIds ?? []) {
    const layer = byId.get(id)
    if ((layer?.type === 'video' || layer?.type === 'screen-recording') && layer.hidden !== true) out.push(layer)
  }
  return out
}
