import { useCurrentFrame } from '@/motion/runtime/context'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import type { Project } from '@/model/project'
import { BackgroundLayer } from './BackgroundLayer'
import { backgroundMotionAt } from './backgroundMotionAt'
import { backgroundStackAt } from './backgroundStackAt'

export interface ProjectBackgroundProps {
  project: Project
  assetUrls: Record<string, string>
}

/**
 * The project's background under every layer, for the whole composition: the base background and
 * the segments showing at this frame, in one box that drifts against the camera of the device on
 * screen.
 */
export function ProjectBackground({ project, assetUrls }: ProjectBackgroundProps) {
  const frame = useCurrentFrame()
  const stack = backgroundStackAt(frame, project)
  const motion = backgroundMotionAt(frame, project)
  const style = motion
    ? { transform: `translate(${motion.dx}px, ${motion.dy}px) scale(${motion.scale})`, transformOrigin: 'center center', willChange: 'transform' }
    : undefined
  return (
    <AbsoluteFill data-background-motion={motion ? '' : undefined} style={style}>
      {stack.map((entry) => (
        <BackgroundLayer
          key={entry.key}
          background={entry.background}
          opacity={entry.opacity}
          resolution={project.resolution}
          assetUrls={assetUrls}
        />
      ))}
    </AbsoluteFill>
  )
}
