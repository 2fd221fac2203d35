import type { AudioRole, DeviceMockupId, Layer, Project, ShapeKind, TransitionDirection } from '../project'
import {
  newAudioLayer,
  newBlurLayer,
  newDeviceLayer,
  newLottieLayer,
  newScreenRecordingLayer,
  newShapeLayer,
  newTextLayer,
  newTransitionLayer,
  newVideoLayer,
} from '../layerDefaults'
import { appendLayer, findLayer, fpsOf, placeStart } from './common'

/** Appends a media layer and lengthens the project to it when it is longer. */
function appendMedia(p: Project, layer: Layer, now: number): Project {
  const next = appendLayer(p, layer, now)
  return layer.durationInFrames > p.durationInFrames ? { ...next, durationInFrames: layer.durationInFrames } : next
}

export interface MediaArgs {
  id: string
  assetId: string
  durationInFrames: number
  name: string
}

export interface RecordedSize {
  recordedWidth: number
  recordedHeight: number
  recordedFps: number
}

export const addVideoLayer = (p: Project, a: MediaArgs, now: number) => appendMedia(p, newVideoLayer(a), now)

export const addScreenRecordingLayer = (p: Project, a: MediaArgs & RecordedSize, now: number) =>
  appendMedia(p, newScreenRecordingLayer(a), now)

export const addAudioLayer = (p: Project, a: MediaArgs & { role: AudioRole }, now: number) =>
  appendMedia(p, newAudioLayer(a), now)

/** A text grouped under the selected device, or under the device of the selected layer. */
export function addTextLayer(p: Project, a: { id: string; text?: string }, now: number): Project {
  const layer = newTextLayer({ id: a.id, fps: fpsOf(p), text: a.text })
  const selected = p.selectedLayerId ? findLayer(p, p.selectedLayerId) : undefined
  const parentLayerId = selected?.type === 'device' ? selected.id : selected?.parentLayerId
  return appendLayer(p, parentLayerId !== undefined ? { ...layer, parentLayerId } : layer, now)
}

export const addShapeLayer = (p: Project, a: { id: string; shape?: ShapeKind }, now: number) =>
  appendLayer(p, newShapeLayer({ ...a, fps: fpsOf(p) }), now)

export const addBlurLayer = (p: Project, a: { id: string }, now: number) =>
  appendLayer(p, newBlurLayer({ ...a, fps: fpsOf(p) }), now)

export interface LottieArgs {
  id: string
  src: string
  name?: string
  animationData?: object
}

export const addLottieLayer = (p: Project, a: LottieArgs, now: number) =>
  appendLayer(p, newLottieLayer({ ...a, fps: fpsOf(p) }), now)

/** A fade placed at round(frame) inside the project (fps × 10 frames long when it has no length). */
export function addTransitionLayer(
  p: Project,
  a: { id: string; direction: TransitionDirection; frame?: number },
  now: number,
): Project {
  const fps = fpsOf(p)
  const layer = newTransitionLayer({ id: a.id, fps, direction: a.direction })
  const startFrame = placeStart(a.frame ?? 0, layer.durationInFrames, p.durationInFrames || fps * 10)
  return appendLayer(p, { ...layer, startFrame }, now)
}

/** A device showing the given video or screen-recording layer, as long as it. */
export function addDeviceLayer(
  p: Project,
  a: { id: string; mockup: DeviceMockupId; videoLayerId?: string },
  now: number,
): Project {
  const video = a.videoLayerId !== undefined ? findLayer(p, a.videoLayerId) : undefined
  const shows = video?.type === 'video' || video?.type === 'screen-recording'
  const layer = newDeviceLayer({
    id: a.id,
    mockup: a.mockup,
    video: shows ? video : undefined,
    projectDurationInFrames: p.durationInFrames || undefined,
  })
  return appendLayer(p, layer, now)
}
