import { useMemo, type ReactNode } from 'react'
import type { Layer } from '@/model/project'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { Sequence } from '@/motion/runtime/Sequence'
import { backdropGroups } from './backdropGroups'
import { ProjectBackground } from './background/ProjectBackground'
import { drawOrder } from './drawOrder'
import { LayerView } from './LayerView'
import type { RenderInputProps } from './RenderInputProps'

/** An identity filter makes the group a backdrop root: blurs inside it see nothing drawn after it. */
const BACKDROP_ROOT = { filter: 'opacity(1)' } as const

/**
 * Draws a project at the current frame: the background, then each shown layer in its own
 * sequence, in drawing order. The same component serves the preview, the thumbnails and exports;
 * it reads nothing but its props and the frame.
 */
export function ProjectComposition({ project, assetUrls, cursorTracks }: RenderInputProps) {
  const { groups, rest } = useMemo(() => backdropGroups(drawOrder(project)), [project])
  const draw = (layer: Layer) => (
    <Sequence key={layer.id} from={layer.startFrame} durationInFrames={layer.durationInFrames} name={layer.name}>
      <LayerView layer={layer} project={project} assetUrls={assetUrls} cursorTracks={cursorTracks} />
    </Sequence>
  )
  let below: ReactNode = <ProjectBackground project={project} assetUrls={assetUrls} />
  for (const group of groups) {
    below = (
      <AbsoluteFill style={BACKDROP_ROOT}>
        {below}
        {group.map(draw)}
      </AbsoluteFill>
    )
  }
  return (
    <AbsoluteFill>
      {below}
      {rest.map(draw)}
    </AbsoluteFill>
  )
}
