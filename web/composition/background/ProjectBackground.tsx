import { AbsoluteFill } from '../../motion/runtime/AbsoluteFill'
import { backgroundToCss } from '../../model/presets/backgroundCss'
import type { Project } from '../../model/project'

export interface ProjectBackgroundProps {
  project: Project
  assetUrls: Record<string, string>
}

/**
 * The project's background under every layer. For now only the base colour or gradient is drawn;
 * effects, timed segments and the camera drift come with the background drawing itself.
 */
export function ProjectBackground({ project }: ProjectBackgroundProps) {
  const bg = project.background
  if (bg.kind !== 'solid' && bg.kind !== 'gradient') return null
  return <AbsoluteFill data-background="__bg_base__" style={{ background: backgroundToCss(bg) }} />
}
