import { memo, useMemo, type ReactNode } from 'react'
import type { Layer, Project } from '@/model/project'
import type { CursorTrack } from '@/model/records'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { Sequence } from '@/motion/runtime/Sequence'
import { backdropGroups } from './backdropGroups'
import { ProjectBackground } from './background/ProjectBackground'
import { ownedVideos, type OwnedVideo } from './devices/deviceGeometry'
import { drawOrder } from './drawOrder'
import { hasDrawnTrack } from './layerTracks'
import { LayerView } from './LayerView'
import { TrackedLayer } from './TrackedLayer'
import type { RenderInputProps } from './RenderInputProps'

/** An identity filter makes the group a backdrop root: blurs inside it see nothing drawn after it. */
const BACKDROP_ROOT = { filter: 'opacity(1)' } as const
const NO_VIDEOS: readonly OwnedVideo[] = []

/**
 * Draws a project at the current frame: the background, then each shown layer in its own
 * sequence, in drawing order. The same component serves the preview, the thumbnails and exports;
 * it reads nothing but its props and the frame.
 */
export function ProjectComposition({ project, assetUrls, cursorTracks }: RenderInputProps) {
  const { groups, rest } = useMemo(() => backdropGroups(drawOrder(project)), [project])
  const draw = (layer: Layer) => (
    <LayerSequence
      key={layer.id}
      layer={layer}
      resolution={project.resolution}
      videos={layer.type === 'device' ? ownedVideos(layer, project) : NO_VIDEOS}
      assetUrls={assetUrls}
      cursorTracks={cursorTracks}
    />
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

interface LayerSequenceProps {
  layer: Layer
  resolution: Project['resolution']
  /** The clips on a device's screen; empty for other kinds. */
  videos: readonly OwnedVideo[]
  assetUrls: Record<string, string>
  cursorTracks?: Record<string, CursorTrack>
}

const sameVideos = (a: readonly OwnedVideo[], b: readonly OwnedVideo[]) => a.length === b.length && a.every((v, i) => v === b[i])

/**
 * One layer over its span. Kept while its own layer, its device's clips and the shared inputs stay
 * the same objects, so an edit of one layer draws that layer again and leaves the others alone;
 * a layer off screen at the current frame draws nothing at all.
 */
const LayerSequence = memo(
  function LayerSequence({ layer, resolution, videos, assetUrls, cursorTracks }: LayerSequenceProps) {
    const view = <LayerView layer={layer} resolution={resolution} videos={videos} assetUrls={assetUrls} cursorTracks={cursorTracks} />
    return (
      <Sequence from={layer.startFrame} durationInFrames={layer.durationInFrames} name={layer.name}>
        {hasDrawnTrack(layer.transitions) ? <TrackedLayer transitions={layer.transitions}>{view}</TrackedLayer> : view}
      </Sequence>
    )
  },
  (a, b) =>
    a.layer === b.layer && a.resolution === b.resolution && a.assetUrls === b.assetUrls && a.cursorTracks === b.cursorTracks && sameVideos(a.videos, b.videos),
)
