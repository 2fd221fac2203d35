import { clamp, round } from '@/model/math'
import type { Project } from '@/model/project'
import { findOutputFormat, type OutputFormatId } from '@/templates/outputFormats'

/** Frame rates offered by the project settings. */
export const PROJECT_FPS_OPTIONS = [24, 30, 60] as const

export const SIZE_BOUNDS = { min: 120, max: 7680 } as const
export const DURATION_BOUNDS_SEC = { min: 1, max: 600 } as const

export interface ProjectSettingsValues {
  width: number
  height: number
  fps: number
  durationSec: number
  presetId: OutputFormatId | null
}

/** The form's starting values: the project's size and rate, its length in seconds to one decimal. */
export function settingsFromProject(p: Pick<Project, 'resolution' | 'fps' | 'durationInFrames'>): ProjectSettingsValues {
  const { width, height } = p.resolution
  const fps = p.fps || 30
  return { width, height, fps: p.fps, durationSec: round((p.durationInFrames / fps) * 10) / 10, presetId: findOutputFormat(width, height)?.id ?? null }
}

/** The patch that Apply stores: whole pixels within bounds, and the length in frames at the chosen rate. */
export function settingsPatch(v: ProjectSettingsValues): Pick<Project, 'resolution' | 'fps' | 'durationInFrames'> {
  const size = (n: number) => round(clamp(Number.isFinite(n) ? n : SIZE_BOUNDS.min, SIZE_BOUNDS.min, SIZE_BOUNDS.max))
  const seconds = clamp(Number.isFinite(v.durationSec) ? v.durationSec : DURATION_BOUNDS_SEC.min, DURATION_BOUNDS_SEC.min, DURATION_BOUNDS_SEC.max)
  return {
    resolution: { width: size(v.width), height: size(v.height) },
    fps: v.fps,
    durationInFrames: Math.max(1, round(seconds * v.fps)),
  }
}
