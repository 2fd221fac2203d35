import type { Project, Resolution } from '@/model/project'
import { GIF_FRAME_STEP_BY_QUALITY, MP4_CRF_BY_QUALITY, type ExportOptions, type ExportResolution, type RenderPaths } from './types'

/** Scale of the project's size for a resolution choice: the shorter side becomes 1080 or 2160. */
export function exportScale(resolution: ExportResolution, project: Resolution): number {
  if (resolution === 'source') return 1
  const target = resolution === '4k' ? 2160 : 1080
  return Math.max(0.1, target / Math.min(project.width, project.height))
}

/** Parallel pages of the renderer for `cores` logical processors (4 when unknown). */
export function renderConcurrency(cores: number | undefined): number {
  const c = cores && cores > 0 ? cores : 4
  return Math.min(8, Math.max(2, Math.floor(c * 0.75)))
}

/** A render has no sound when no layer is an audio or video layer (screen recordings are silent). */
export function isMuted(project: Pick<Project, 'layers'>): boolean {
  return !project.layers.some((l) => l.type === 'audio' || l.type === 'video')
}

/** The developer renderer run through `pnpm exec` in a checkout, and the render page it draws. */
export const DEV_RENDERER_CLI = 'vellorand-render'
export const DEV_RENDER_ENTRY = 'web/render'

export const codecOf = (format: ExportOptions['format']) => (format === 'mp4' ? 'h264' : 'gif')

export interface RenderJob {
  propsPath: string
  output: string
  scale: number
  concurrency: number
  muted: boolean
}

/** The quality argument: the CRF of an MP4, the frame step of a GIF (the same step on both paths). */
function qualityArg(options: ExportOptions): string {
  return options.format === 'mp4'
    ? `--crf=${MP4_CRF_BY_QUALITY[options.quality]}`
    : `--every-nth-frame=${GIF_FRAME_STEP_BY_QUALITY[options.quality]}`
}

/** Arguments of `binaries/node` running the render worker of the application's bundle copy. */
export function productionArgs(paths: RenderPaths, options: ExportOptions, job: RenderJob): string[] {
  return [
    paths.worker,
    `--serve-url=${paths.bundle_dir}`,
    `--props=${job.propsPath}`,
    `--output=${job.output}`,
    `--codec=${codecOf(options.format)}`,
    `--scale=${job.scale}`,
    `--concurrency=${job.concurrency}`,
    '--gl=angle',
    `--shell-zip=${paths.shell_zip}`,
    `--shell-cache=${paths.shell_cache}`,
    ...(job.muted ? ['--muted'] : []),
    qualityArg(options),
  ]
}

/** Arguments of `render-pnpm` running the renderer from a source checkout. */
export function developerArgs(cli: string, options: ExportOptions, job: RenderJob, browser: string | null): string[] {
  return [
    'exec',
    cli,
    'render',
    DEV_RENDER_ENTRY,
    'Vellorand',
    options.outputPath,
    `--props=${job.propsPath}`,
    `--codec=${codecOf(options.format)}`,
    `--scale=${job.scale}`,
    `--concurrency=${job.concurrency}`,
    '--hardware-acceleration=if-possible',
    '--gl=angle',
    '--x264-preset=fast',
    '--image-format=jpeg',
    '--jpeg-quality=80',
    ...(browser ? [`--browser-executable=${browser}`] : []),
    ...(job.muted ? ['--muted'] : []),
    qualityArg(options),
  ]
}
