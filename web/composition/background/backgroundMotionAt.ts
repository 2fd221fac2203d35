import type { Project } from '@/model/project'
import { baseCameraPose } from '../camera/CameraPose'
import { evaluateCamera } from '../camera/evaluateCamera'
import { cameraDeviceAt } from './cameraDeviceAt'
import { parallaxAt } from './parallaxAt'

/** Background pixels per pixel of camera offset. */
export const PARALLAX_POSITION_FACTOR = 0.2
/** Background pixels per degree of camera tilt. */
export const PARALLAX_TILT_FACTOR = 6
/** Background scale per unit of camera scale. */
export const PARALLAX_ZOOM_FACTOR = 0.05

/** Offset (px) and scale of the background box, about its centre. */
export interface BackgroundMotion {
  dx: number
  dy: number
  scale: number
}

/**
 * The drift of the background at project frame `frame`: against the camera of the device on
 * screen, like a distant plane, and over-scaled so that no edge comes into view. Undefined when
 * the background stays at rest.
 */
export function backgroundMotionAt(frame: number, project: Pick<Project, 'layers' | 'resolution'>): BackgroundMotion | undefined {
  const device = cameraDeviceAt(project, frame)
  if (!device || !parallaxAt(frame, device)) return undefined
  const pose = evaluateCamera(frame - device.startFrame, device)
  const base = baseCameraPose(device)
  const dx = -(pose.x - base.x) * PARALLAX_POSITION_FACTOR - (pose.tiltY - base.tiltY) * PARALLAX_TILT_FACTOR
  const dy = -(pose.y - base.y) * PARALLAX_POSITION_FACTOR + (pose.tiltX - base.tiltX) * PARALLAX_TILT_FACTOR
  const { width, height } = project.resolution
  const needX = 1 + (2 * Math.abs(dx)) / width
  const needY = 1 + (2 * Math.abs(dy)) / height
  const zoom = 1 + (pose.scale - base.scale) * PARALLAX_ZOOM_FACTOR
  const motion = { dx, dy, scale: Math.max(zoom, needX, needY) }
  // a device record without a placement cannot move anything
  return Object.values(motion).every(Number.isFinite) ? motion : undefined
}
