import { round } from '@/model/math'
import type { Project, Resolution } from '@/model/project'
import { exportScale } from './renderArgs'
import { GIF_FRAME_STEP_BY_QUALITY, type ExportFormat, type ExportQuality, type ExportResolution } from './types'

export interface ExportChoice<T> {
  id: T
  label: string
  hint: string
}

export type ExportPhase = 'idle' | 'running' | 'done' | 'error'

export const EXPORT_FORMAT_OPTIONS: readonly ExportChoice<ExportFormat>[] = [
  { id: 'mp4', label: 'MP4', hint: 'H.264 — universal' },
  { id: 'gif', label: 'GIF', hint: 'Animated — heavy' },
]

export const EXPORT_QUALITY_OPTIONS: readonly ExportChoice<ExportQuality>[] = [
  { id: 'low', label: 'Low', hint: 'Small file' },
  { id: 'med', label: 'Medium', hint: 'Balanced' },
  { id: 'high', label: 'High', hint: 'Best quality' },
]

export const EXPORT_FPS_OPTIONS: readonly ExportChoice<number>[] = [
  { id: 24, label: '24', hint: 'Cinematic' },
  { id: 30, label: '30', hint: 'Standard' },
  { id: 60, label: '60', hint: 'Smooth · 2× size' },
]

/** The resolution choices, with hints in the orientation of the project (square counts as portrait). */
export function exportResolutionOptions(resolution: Resolution): ExportChoice<ExportResolution>[] {
  const portrait = resolution.height >= resolution.width
  const size = (short: number) => (portrait ? `${short}×${short * 16 / 9}` : `${short * 16 / 9}×${short}`)
  return [
    { id: '1080p', label: '1080p', hint: size(1080) },
    { id: '4k', label: '4K', hint: size(2160) },
    { id: 'source', label: 'Source', hint: 'Project size' },
  ]
}

/** The pixel size of the written file; both sides even, as the encoder needs. */
export function exportSize(choice: ExportResolution, resolution: Resolution): Resolution {
  const scale = exportScale(choice, resolution)
  return { width: round((resolution.width * scale) / 2) * 2, height: round((resolution.height * scale) / 2) * 2 }
}

/**
 * What decides how much an encoder keeps of a picture: photos, clips and recordings carry detail in
 * every frame; flat colours, gradients, shapes and text cost almost nothing once drawn.
 */
export type PictureDetail = 'detailed' | 'flat'

export function pictureDetail(project: Pick<Project, 'background' | 'backgroundSegments' | 'layers'>): PictureDetail {
  const photo = (b: Project['background']) => b.kind === 'effect'
  if (photo(project.background) || project.backgroundSegments.some((s) => photo(s.background))) return 'detailed'
  return project.layers.some((l) => !l.hidden && (l.type === 'video' || l.type === 'screen-recording')) ? 'detailed' : 'flat'
}

// Measured on real exports (H.264 at the quality's CRF, GIF with a generated palette) of 1080p
// projects and set a little under them, since a 60 fps export is far less than twice a 30 fps one:
// bits per pixel and frame of a detailed picture for MP4, bytes per pixel and kept frame for GIF.
// A flat picture costs a fraction of that. Upscaled pictures (4K of a 1080p project) gain pixels
// but less detail (photos and clips are stretched, only text and shapes are drawn sharper), so the
// rate falls with the square root of the scale.
const MP4_BITS_PER_PIXEL: Readonly<Record<ExportQuality, number>> = { low: 0.003, med: 0.0046, high: 0.0065 }
const GIF_BYTES_PER_PIXEL: Readonly<Record<ExportQuality, number>> = { low: 0.015, med: 0.01, high: 0.007 }
const FLAT_PICTURE: Readonly<Record<ExportFormat, number>> = { mp4: 0.14, gif: 0.1 }
const MIB = 1_048_576

/** What the estimate needs of the project. */
export type EstimatedProject = Pick<Project, 'durationInFrames' | 'fps' | 'resolution'> & { detail: PictureDetail }

/** Estimated file size in MiB. GIFs keep every n-th frame, the same step the renderer takes. */
export function estimateExportSizeMb(
  project: EstimatedProject,
  options: { format: ExportFormat; resolution: ExportResolution; quality: ExportQuality; fps: number },
): number {
  const { width, height } = exportSize(options.resolution, project.resolution)
  const seconds = project.durationInFrames / project.fps
  const detail = project.detail === 'flat' ? FLAT_PICTURE[options.format] : 1
  if (options.format === 'mp4') {
    const upscale = Math.sqrt(Math.max(1, exportScale(options.resolution, project.resolution)))
    const bits = (MP4_BITS_PER_PIXEL[options.quality] * detail) / upscale
    return (width * height * options.fps * bits * seconds) / 8 / MIB
  }
  const frames = (seconds * options.fps) / GIF_FRAME_STEP_BY_QUALITY[options.quality]
  return (width * height * GIF_BYTES_PER_PIXEL[options.quality] * detail * frames) / MIB
}

export function formatEstimate(mb: number): string {
  if (mb < 1) return `~${Math.max(1, round(mb * 1024))} KB`
  return `~${mb < 10 ? mb.toFixed(1) : mb.toFixed(0)} MB`
}

export function exportProgressLabel(phase: ExportPhase, percent: number, rendered: number, total: number): string {
  if (phase === 'done') return 'Done'
  if (phase === 'error') return 'Failed'
  if (rendered <= 0) return 'Starting renderer…'
  return `Rendering · ${rendered}/${total} frames · ${(percent * 100).toFixed(0)}%`
}

/** "<slug>-<stamp>.<format>"; the stamp is the UTC time to the second with ":" and "." made "-". */
export function exportFileName(project: Pick<Project, 'name'>, format: ExportFormat, now = new Date()): string {
  const slug = project.name.replace(/[^A-Za-z0-9_-]+/g, '-').toLowerCase() || 'vellorand'
  const stamp = now.toISOString().replace(/[:.]/g, '-').slice(0, 19)
  return `${slug}-${stamp}.${format}`
}

/** Header line of the dialog: duration at the project's own rate and its frame rate. */
export function exportDurationLabel(project: Pick<Project, 'durationInFrames' | 'fps'>): string {
  return `· ${(project.durationInFrames / project.fps).toFixed(1)}s · ${project.fps} fps`
}
