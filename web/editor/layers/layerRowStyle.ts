import type { CameraCategoryId, LayerType } from '@/model/project'

export const INDENT_PX = 12

const TYPE_COLORS: Partial<Record<LayerType, string>> = {
  video: 'var(--track-video)',
  device: 'var(--track-device)',
  text: 'var(--track-text)',
  audio: 'var(--track-audio)',
  transition: 'var(--track-fx)',
  shape: 'var(--k-primary)',
  blur: 'var(--k-secondary)',
  lottie: 'var(--track-fx)',
}

export const layerTypeColor = (type: LayerType): string => TYPE_COLORS[type] ?? 'var(--track-bg)'

const CAMERA_COLORS: Record<CameraCategoryId, string> = { zoom: '#f59e0b', tilt: '#38bdf8', closeup: '#d946ef' }

export const cameraCategoryColor = (category: CameraCategoryId | undefined): string => CAMERA_COLORS[category ?? 'zoom'] ?? CAMERA_COLORS.zoom
