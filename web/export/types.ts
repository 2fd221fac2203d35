export type ExportFormat = 'mp4' | 'gif'
export type ExportResolution = '1080p' | '4k' | 'source'
export type ExportQuality = 'low' | 'med' | 'high'

/** What the export dialog chose. */
export interface ExportOptions {
  format: ExportFormat
  resolution: ExportResolution
  quality: ExportQuality
  /** Export frame rate: 24, 30, 60 or the project's own. */
  fps: number
  /** Absolute path of the file to write. */
  outputPath: string
}

export type LogStream = 'stdout' | 'stderr'

export type ExportEvent =
  | { kind: 'starting' }
  | { kind: 'log'; line: string; stream: LogStream }
  | { kind: 'progress'; percent: number; rendered: number; total: number }
  | { kind: 'done'; outputPath: string }
  | { kind: 'error'; message: string }

/** Constant rate factor of H.264 per quality. */
export const MP4_CRF_BY_QUALITY: Readonly<Record<ExportQuality, number>> = { low: 28, med: 23, high: 18 }
/** Every n-th frame of a GIF per quality (both render paths). */
export const GIF_FRAME_STEP_BY_QUALITY: Readonly<Record<ExportQuality, number>> = { low: 4, med: 2, high: 1 }

/** Answer of `prepare_render_bundle`. */
export interface RenderPaths {
  bundle_dir: string
  worker: string
  shell_zip: string
  shell_cache: string
}
