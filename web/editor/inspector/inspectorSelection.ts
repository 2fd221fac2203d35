import type { BackgroundSegment, Layer, LayerType, Project } from '@/model/project'
import { BACKGROUND_SELECTION_ID } from '@/editor/session'

export type TrackColorKey = 'bg' | 'device' | 'video' | 'text' | 'audio' | 'camera' | 'fx'

/** Each track colour with its hex value and the CSS variable that holds it. */
export const TRACK_COLORS: Readonly<Record<TrackColorKey, { hex: string; cssVar: string }>> = {
  bg: { hex: '#A855F7', cssVar: '--track-bg' },
  device: { hex: '#3B82F6', cssVar: '--track-device' },
  video: { hex: '#EC4899', cssVar: '--track-video' },
  text: { hex: '#22C55E', cssVar: '--track-text' },
  audio: { hex: '#F59E0B', cssVar: '--track-audio' },
  camera: { hex: '#06B6D4', cssVar: '--track-camera' },
  fx: { hex: '#F472B6', cssVar: '--track-fx' },
}

export const LAYER_KIND_LABELS: Readonly<Record<LayerType, string>> = {
  device: 'App scene',
  video: 'Video',
  text: 'Text',
  audio: 'Audio',
  transition: 'Transition',
  'screen-recording': 'Screen recording',
  shape: 'Shape',
  blur: 'Blur',
  lottie: 'Lottie',
}

export function trackColorKey(type: string): TrackColorKey {
  switch (type) {
    case 'device':
    case 'video':
    case 'text':
    case 'audio':
      return type
    case 'transition':
    case 'shape':
    case 'blur':
    case 'lottie':
      return 'fx'
    default:
      return 'bg'
  }
}

export function layerKindLabel(type: string): string {
  return LAYER_KIND_LABELS[type as LayerType] ?? type
}

export type InspectorView =
  | { kind: 'background-segment'; segment: BackgroundSegment }
  | { kind: 'background' }
  | { kind: 'layer'; layer: Layer }
  | { kind: 'project' }

/** What the inspector shows: a selected segment first, then the background, a layer, else the project. */
export function inspectorView(project: Project, selectedBgSegmentId: string | null): InspectorView {
  const segment = selectedBgSegmentId ? project.backgroundSegments.find((s) => s.id === selectedBgSegmentId) : undefined
  if (segment) return { kind: 'background-segment', segment }
  if (project.selectedLayerId === BACKGROUND_SELECTION_ID) return { kind: 'background' }
  const layer = selectedLayer(project)
  if (layer) return { kind: 'layer', layer }
  return { kind: 'project' }
}

export function selectedLayer(project: Project): Layer | undefined {
  const id = project.selectedLayerId
  return id ? project.layers.find((l) => l.id === id) : undefined
}

export function inspectorTitle(view: InspectorView): string {
  switch (view.kind) {
    case 'background-segment':
      return 'Background segment'
    case 'background':
      return 'Background'
    case 'layer':
      return `${layerKindLabel(view.layer.type)} · ${view.layer.name}`
    case 'project':
      return 'Project'
  }
}

/** The header dot follows the selected layer even while a segment's panel is shown. */
export function headerDotColor(layer: Layer | undefined): string {
  return layer ? TRACK_COLORS[trackColorKey(layer.type)].hex : 'var(--track-bg)'
}
