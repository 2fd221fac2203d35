// Where dragged bar edges stick: the targets of each kind of bar and the snapping rule.
import { round } from '@/model/math'
import type { BackgroundSegment, CameraSegment, DeviceLayer, Project } from '@/model/project'

export const SNAP_RADIUS_PX = 6

export type SnapKind = 'project-start' | 'project-end' | 'playhead' | 'clip-start' | 'clip-end' | 'ramp-in-end' | 'ramp-out-start'

export interface SnapTarget {
  frame: number
  kind: SnapKind
  layerId?: string
}

export interface SnapResult {
  frame: number
  hit: SnapTarget | null
}

function projectTargets(project: Project, currentFrame: number): SnapTarget[] {
  return [
    { frame: 0, kind: 'project-start' },
    { frame: project.durationInFrames, kind: 'project-end' },
    { frame: round(currentFrame), kind: 'playhead' },
  ]
}

function edgeTargets(start: number, length: number, id: string, rampIn = 0, rampOut = 0): SnapTarget[] {
  const end = start + length
  const targets: SnapTarget[] = [
    { frame: start, kind: 'clip-start', layerId: id },
    { frame: end, kind: 'clip-end', layerId: id },
  ]
  if (rampIn > 0) targets.push({ frame: start + rampIn, kind: 'ramp-in-end', layerId: id })
  if (rampOut > 0) targets.push({ frame: end - rampOut, kind: 'ramp-out-start', layerId: id })
  return targets
}

/** Targets of a layer bar, in the order that settles ties. */
export function buildSnapTargets(project: Project, currentFrame: number, excludeLayerId?: string): SnapTarget[] {
  const targets = projectTargets(project, currentFrame)
  for (const layer of project.layers) {
    if (layer.id === excludeLayerId) continue
    targets.push(...edgeTargets(layer.startFrame, layer.durationInFrames, layer.id))
    if (layer.type === 'device') {
      for (const s of layer.cameraSegments) targets.push(...edgeTargets(layer.startFrame + s.startFrame, s.durationInFrames, s.id))
    }
    const hasRamps = layer.type === 'text' || layer.type === 'video' || layer.type === 'screen-recording'
    if (hasRamps) {
      const intro = layer.intro?.durationInFrames ?? 0
      const outro = layer.outro?.durationInFrames ?? 0
      if (intro > 0) targets.push({ frame: layer.startFrame + intro, kind: 'ramp-in-end', layerId: layer.id })
      if (outro > 0) targets.push({ frame: layer.startFrame + layer.durationInFrames - outro, kind: 'ramp-out-start', layerId: layer.id })
    }
  }
  for (const b of project.backgroundSegments) targets.push(...edgeTargets(b.startFrame, b.durationInFrames, b.id))
  return targets
}

/** Targets of camera segment `segment` of `device`: the device's ends and its other segments. */
export function cameraSegmentSnapTargets(project: Project, currentFrame: number, device: DeviceLayer, segment: CameraSegment): SnapTarget[] {
  const targets = projectTargets(project, currentFrame)
  targets.push(...edgeTargets(device.startFrame, device.durationInFrames, device.id))
  for (const o of device.cameraSegments) {
    if (o.id === segment.id) continue
    targets.push(...edgeTargets(device.startFrame + o.startFrame, o.durationInFrames, o.id, o.rampInFrames, o.rampOutFrames))
  }
  return targets
}

/** Targets of background segment `segment`: the project and the other background segments. */
export function backgroundSegmentSnapTargets(project: Project, currentFrame: number, segment: BackgroundSegment): SnapTarget[] {
  const targets = projectTargets(project, currentFrame)
  for (const o of project.backgroundSegments) {
    if (o.id !== segment.id) targets.push(...edgeTargets(o.startFrame, o.durationInFrames, o.id, o.rampInFrames, o.rampOutFrames))
  }
  return targets
}

/** The nearest target within the radius; an earlier target wins a tie. */
export function snapFrame(frame: number, targets: readonly SnapTarget[], pxPerFrame: number, radiusPx = SNAP_RADIUS_PX): SnapResult {
  if (pxPerFrame <= 0) return { frame, hit: null }
  const radius = radiusPx / pxPerFrame
  let hit: SnapTarget | null = null
  let best = Infinity
  for (const target of targets) {
    const distance = Math.abs(target.frame - frame)
    if (distance <= radius && distance < best) {
      hit = target
      best = distance
    }
  }
  return hit ? { frame: hit.frame, hit } : { frame, hit: null }
}
