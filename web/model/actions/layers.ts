import type { CameraSegment, ClickStyle, CursorStyle, DeviceLayer, Layer, Project } from '../project'
import { appendLayer, findLayer, mapLayer, placeStart } from './common'
import { round } from '../math'

const isDevice = (l: Layer | undefined): l is DeviceLayer => l?.type === 'device'
const isVideoLike = (l: Layer | undefined) => l?.type === 'video' || l?.type === 'screen-recording'

/** Appends a layer as it is and selects it. */
export const addLayer = (p: Project, layer: Layer, now: number) => appendLayer(p, layer, now)

/** Removes a layer, its id from every device and every grouping under it. */
export function removeLayer(p: Project, id: string, now: number): Project {
  if (!findLayer(p, id)) return p
  const layers = p.layers
    .filter((l) => l.id !== id)
    .map((l) => {
      let next = l
      if (l.parentLayerId === id) {
        const { parentLayerId: _, ...rest } = l
        next = rest as Layer
      }
      if (isDevice(next) && next.videoLayerIds.includes(id)) {
        next = { ...next, videoLayerIds: next.videoLayerIds.filter((v) => v !== id) }
      }
      return next
    })
  return { ...p, layers, selectedLayerId: p.selectedLayerId === id ? null : p.selectedLayerId, updatedAt: now }
}

/**
 * Camera segments of a device cut to a new length: segments starting at or after it go,
 * segments running past it end there (at least one frame long).
 */
export function trimCameraSegments(segments: CameraSegment[], length: number): CameraSegment[] {
  if (!segments.some((s) => s.startFrame >= length || s.startFrame + s.durationInFrames > length)) return segments
  return segments
    .filter((s) => s.startFrame < length)
    .map((s) =>
      s.startFrame + s.durationInFrames > length ? { ...s, durationInFrames: Math.max(1, length - s.startFrame) } : s,
    )
}

/** Merges a shallow patch into a layer; a device given a new length trims its camera segments. */
export function updateLayer(p: Project, id: string, patch: Partial<Layer>, now: number): Project {
  return mapLayer(
    p,
    id,
    (layer) => {
      const next = { ...layer, ...patch } as Layer
      if (isDevice(next) && 'durationInFrames' in patch && next.cameraSegments?.length) {
        const cameraSegments = trimCameraSegments(next.cameraSegments, next.durationInFrames)
        if (cameraSegments !== next.cameraSegments) return { ...next, cameraSegments }
      }
      return next
    },
    now,
  )
}

/** Copies a layer (not a device) to start where it ends, inside the project; selects the copy. */
export function duplicateLayer(p: Project, id: string, newId: string, now: number): Project {
  const index = p.layers.findIndex((l) => l.id === id)
  const layer = p.layers[index]
  if (!layer || isDevice(layer)) return p
  const length = layer.durationInFrames
  const startFrame = Math.max(0, Math.min(Math.max(0, p.durationInFrames - length), layer.startFrame + length))
  const copy = { ...layer, id: newId, startFrame } as Layer
  const layers = [...p.layers.slice(0, index + 1), copy, ...p.layers.slice(index + 1)]
  return { ...p, layers, selectedLayerId: newId, updatedAt: now }
}

/**
 * Splits a video, screen-recording or audio layer at round(frame) into two pieces; the second
 * piece gets `newId`, continues the media where the first stops, and follows the first in
 * every device that shows it. Returns the project unchanged when the split is not possible.
 */
export function splitLayerAtFrame(p: Project, id: string, frame: number, newId: string, now: number): Project {
  const index = p.layers.findIndex((l) => l.id === id)
  const layer = p.layers[index]
  if (!layer || layer.locked) return p
  if (layer.type !== 'video' && layer.type !== 'screen-recording' && layer.type !== 'audio') return p
  const split = round(frame)
  const cut = split - layer.startFrame
  if (cut <= 0 || cut >= layer.durationInFrames) return p

  let first: Layer = { ...layer, durationInFrames: cut }
  let second: Layer = {
    ...layer,
    id: newId,
    startFrame: split,
    trimStartFrame: (layer.trimStartFrame ?? 0) + cut,
    durationInFrames: layer.durationInFrames - cut,
    transitions: [],
  }
  if (layer.type === 'audio') {
    first = { ...first, fadeOutFrames: 0 } as Layer
    second = { ...second, fadeInFrames: 0 } as Layer
  } else {
    const { outro: _o, ...firstRest } = first
    const { intro: _i, ...secondRest } = second
    first = firstRest as Layer
    second = secondRest as Layer
  }

  const layers = p.layers.flatMap((l, i) => {
    if (i === index) return [first, second]
    if (isDevice(l) && l.videoLayerIds.includes(id) && !l.videoLayerIds.includes(newId)) {
      const at = l.videoLayerIds.indexOf(id) + 1
      return [{ ...l, videoLayerIds: [...l.videoLayerIds.slice(0, at), newId, ...l.videoLayerIds.slice(at)] }]
    }
    return [l]
  })
  return { ...p, layers, selectedLayerId: newId, updatedAt: now }
}

/** Pastes a copy of `clipboard` at round(frame), kept inside the project; selects it. */
export function pasteLayer(p: Project, clipboard: Layer, frame: number, newId: string, now: number): Project {
  const copy = { ...clipboard, id: newId } as Layer
  if (copy.parentLayerId !== undefined && !isDevice(findLayer(p, copy.parentLayerId))) delete copy.parentLayerId
  copy.startFrame = placeStart(frame, copy.durationInFrames, p.durationInFrames)
  return appendLayer(p, copy, now)
}

/**
 * Puts the listed layers in the list's order. Unknown and repeated ids are ignored; layers
 * that the list leaves out keep their places, and the listed ones fill the other places.
 */
export function reorderLayers(p: Project, ids: string[], now: number): Project {
  const byId = new Map(p.layers.map((l) => [l.id, l]))
  const seen = new Set<string>()
  const listed: Layer[] = []
  for (const id of ids) {
    const layer = byId.get(id)
    if (layer && !seen.has(id)) {
      seen.add(id)
      listed.push(layer)
    }
  }
  let next = 0
  const layers = p.layers.map((l) => (seen.has(l.id) ? listed[next++] : l))
  if (layers.every((l, i) => l === p.layers[i])) return p
  return { ...p, layers, updatedAt: now }
}

/** Shows a video or screen recording in one device (or none), taking it out of every other device. */
export function attachLayerToDevice(p: Project, layerId: string, deviceId: string | null, now: number): Project {
  const layer = findLayer(p, layerId)
  if (!isVideoLike(layer)) return p
  if (deviceId !== null && !isDevice(findLayer(p, deviceId))) return p
  const layers = p.layers.map((l) => {
    if (l.id === layerId) {
      if (deviceId !== null) return { ...l, parentLayerId: deviceId }
      const { parentLayerId: _, ...rest } = l
      return rest as Layer
    }
    if (!isDevice(l)) return l
    const lists = l.videoLayerIds.includes(layerId)
    if (l.id === deviceId) return lists ? l : { ...l, videoLayerIds: [...l.videoLayerIds, layerId] }
    return lists ? { ...l, videoLayerIds: l.videoLayerIds.filter((v) => v !== layerId) } : l
  })
  return { ...p, layers, updatedAt: now }
}

/** Groups a layer under a device, or ungroups it with null; devices' screens are not touched. */
export function attachLayer(p: Project, layerId: string, deviceId: string | null, now: number): Project {
  if (layerId === deviceId) return p
  const layer = findLayer(p, layerId)
  if (!layer || layer.type === 'device' || layer.type === 'transition') return p
  if (deviceId !== null && !isDevice(findLayer(p, deviceId))) return p
  return mapLayer(
    p,
    layerId,
    (l) => {
      if (deviceId !== null) return { ...l, parentLayerId: deviceId }
      const { parentLayerId: _, ...rest } = l
      return rest as Layer
    },
    now,
  )
}

export function patchScreenRecordingCursor(p: Project, id: string, patch: Partial<CursorStyle>, now: number): Project {
  return mapLayer(p, id, (l) => (l.type === 'screen-recording' ? { ...l, cursor: { ...l.cursor, ...patch } } : l), now)
}

export function patchScreenRecordingClicks(p: Project, id: string, patch: Partial<ClickStyle>, now: number): Project {
  return mapLayer(p, id, (l) => (l.type === 'screen-recording' ? { ...l, clicks: { ...l.clicks, ...patch } } : l), now)
}
