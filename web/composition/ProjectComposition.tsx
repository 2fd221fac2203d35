import { useMemo } from 'react'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { Sequence } from '@/motion/runtime/Sequence'
import { ProjectBackground } from './background/ProjectBackground'
import { drawOrder } from './drawOrder'
import { LayerView } from './LayerView'
import type { RenderInputProps } from './RenderInputProps'

/**
 * Draws a project at the current frame: the background, then each shown layer in its own
 * sequence, in drawing order. The same component serves the preview, the thumbnails and exports;
 * it reads nothing but its props and the frame.
 */
export function ProjectComposition({ project, assetUrls, cursorTracks }: RenderInputProps) {
  const layers = useMemo(() => drawOrder(project), [project])
  return (
    <AbsoluteFill>
      <ProjectBackground project={project} assetUrls={assetUrls} />
      {layers.map((layer) => (
        <Sequence key={layer.id} from={layer.startFrame} durationInFrames={layer.durationInFrames} name={layer.name}>
          <LayerView layer={layer} project={project} assetUrls={assetUrls} cursorTracks={cursorTracks} />
        </Sequence>
      ))}
    </AbsoluteFill>
  )
}
