// The list of rows and lanes the timeline draws, built from the project's layers.
import { clamp, round } from '@/model/math'
import type { BackgroundSegment, CameraSegment, DeviceLayer, Layer } from '@/model/project'
import { shownParents } from '@/model/layerParents'
import { COLLAPSED_ROW_HEIGHT, DEFAULT_ROW_HEIGHT, MAX_ROW_HEIGHT, MIN_ROW_HEIGHT, SEGMENT_LANE_HEIGHT } from './geometry'

export type TimelineRow =
  | { kind: 'bg-lane'; segments: BackgroundSegment[]; laneIndex: number; laneCount: number }
  | { kind: 'layer'; layer: Layer; nested: boolean }
  | { kind: 'device-video-lane'; device: DeviceLayer; videos: Layer[] }
  | { kind: 'segment-lane'; device: DeviceLayer; segments: CameraSegment[]; laneIndex: number; laneCount: number }

interface Timed {
  startFrame: number
  durationInFrames: number
}

/** Spreads segments over lanes so that none overlaps another in its lane; touching ones share. */
export function packLanes<T extends Timed>(segments: readonly T[]): T[][] {
  const sorted = [...segments].sort((a, b) => a.startFrame - b.startFrame)
  const lanes: T[][] = []
  for (const segment of sorted) {
    const lane = lanes.find((l) => {
      const last = l[l.length - 1]
      return last.startFrame + last.durationInFrames <= segment.startFrame
    })
    if (lane) lane.push(segment)
    else lanes.push([segment])
  }
  return lanes
}

const isVideoKind = (layer: Layer) => layer.type === 'video' || layer.type === 'screen-recording'

export function buildTimelineRows(layers: readonly Layer[], backgroundSegments: readonly BackgroundSegment[]): TimelineRow[] {
  const parents = shownParents(layers)
  const devices = new Set(layers.filter((l) => l.type === 'device').map((l) => l.id))
  const children = new Map<string, Layer[]>()
  const topLevel: Layer[] = []
  for (const layer of layers) {
    // only a device draws rows under its own; every other layer has a row of its own
    const parent = parents.get(layer.id) ?? null
    if (parent === null || !devices.has(parent)) topLevel.push(layer)
    else children.set(parent, [...(children.get(parent) ?? []), layer])
  }

  const rows: TimelineRow[] = []
  const bgLanes = packLanes(backgroundSegments)
  bgLanes.forEach((segments, laneIndex) => rows.push({ kind: 'bg-lane', segments, laneIndex, laneCount: bgLanes.length }))
  for (const layer of topLevel) {
    rows.push({ kind: 'layer', layer, nested: false })
    if (layer.type !== 'device' || layer.collapsed) continue
    const own = children.get(layer.id) ?? []
    const videos = own.filter(isVideoKind).sort((a, b) => a.startFrame - b.startFrame)
    if (videos.length > 0) rows.push({ kind: 'device-video-lane', device: layer, videos })
    for (const child of own) if (!isVideoKind(child)) rows.push({ kind: 'layer', layer: child, nested: true })
    const lanes = packLanes(layer.cameraSegments)
    lanes.forEach((segments, laneIndex) => rows.push({ kind: 'segment-lane', device: layer, segments, laneIndex, laneCount: lanes.length }))
  }
  return rows
}

/** Height of a layer's row when expanded: its own height within bounds, or the default. */
export function expandedRowHeight(layer: Layer): number {
  return typeof layer.rowHeight === 'number' ? clamp(layer.rowHeight, MIN_ROW_HEIGHT, MAX_ROW_HEIGHT) : DEFAULT_ROW_HEIGHT
}

/** Height of a layer's row as drawn: a collapsed row other than a device's shrinks to a strip. */
export function layerRowHeight(layer: Layer): number {
  return layer.collapsed && layer.type !== 'device' ? COLLAPSED_ROW_HEIGHT : expandedRowHeight(layer)
}

/** Height of any row of the list, borders included. */
export function timelineRowHeight(row: TimelineRow): number {
  switch (row.kind) {
    case 'layer':
      return layerRowHeight(row.layer)
    case 'device-video-lane':
      return DEFAULT_ROW_HEIGHT
    case 'segment-lane':
    case 'bg-lane':
      return SEGMENT_LANE_HEIGHT
  }
}

/** Row height while its grip is dragged `dy` pixels from where it started. */
export function draggedRowHeight(startHeight: number, dy: number): number {
  return round(clamp(startHeight + dy, MIN_ROW_HEIGHT, MAX_ROW_HEIGHT))
}

/** Layer order after moving `draggedId` above or below `targetId`. */
export function reorderedIds(ids: readonly string[], draggedId: string, targetId: string, below: boolean): string[] {
  const from = ids.indexOf(draggedId)
  const rest = ids.filter((id) => id !== draggedId)
  let to = ids.indexOf(targetId) + (below ? 1 : 0)
  if (from < to) to -= 1
  to = clamp(to, 0, rest.length)
  rest.splice(to, 0, draggedId)
  return rest
}

/** Whether a layer can be attached to a device by dragging its row. */
export function isAttachable(layer: Layer): boolean {
  return layer.type !== 'device' && layer.type !== 'transition'
}

interface Lane<T> {
  segments: readonly T[]
  laneIndex: number
  laneCount: number
}

export function segmentLaneTitle(row: Lane<CameraSegment>): string {
  if (row.segments.length === 1) return row.segments[0].label || row.segments[0].category || 'Segment'
  return `Effects${row.laneCount > 1 ? ` · lane ${row.laneIndex + 1}` : ''} · ${row.segments.length}`
}

export function backgroundLaneTitle(row: Lane<BackgroundSegment>): string {
  const only = row.segments.length === 1 ? row.segments[0].label : undefined
  const name = only || 'Background'
  return `${name}${row.laneCount > 1 ? ` · lane ${row.laneIndex + 1}` : ''} · ${row.segments.length}`
}
