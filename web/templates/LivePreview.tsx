import { useEffect, useMemo, useState } from 'react'
import { ProjectComposition } from '@/composition/ProjectComposition'
import type { RenderInputProps } from '@/composition/RenderInputProps'
import type { Project } from '@/model/project'
import { Player } from '@/motion/player/Player'
import { Thumbnail } from '@/motion/player/Thumbnail'
import { useProjectAssets } from '@/storage/useProjectAssets'
import { withCardPhotos } from './cardPhotos'
import { previewFrame } from './previewFrame'

/** How long the pointer rests on a card before its player shows. */
export const HOVER_PLAYER_DELAY_MS = 160

const FILL = { position: 'absolute', inset: 0, width: '100%', height: '100%' } as const

export interface LivePreviewProps {
  project: Project
  hover: boolean
  /** Whether to draw the still live (the card has no picture of it). */
  still: boolean
}

/**
 * The composition itself on a card: the still drawn live, and the hover player. Its code loads only
 * when a card needs it, so a page of cards with pictures starts without it. The asset addresses are
 * read only once one of them shows; both draw library photos from their card-size copies.
 */
export default function LivePreview({ project, hover, still }: LivePreviewProps) {
  const { urls } = useProjectAssets(project.id)
  const inputProps = useMemo<RenderInputProps>(() => ({ project: withCardPhotos(project), assetUrls: urls }), [project, urls])
  const composition = {
    component: ProjectComposition,
    inputProps,
    durationInFrames: project.durationInFrames,
    compositionWidth: project.resolution.width,
    compositionHeight: project.resolution.height,
    fps: project.fps,
  }
  return (
    <>
      {still && (
        <div
          style={{ ...FILL, transform: hover ? 'scale(1.04)' : 'scale(1)', transition: 'transform 700ms' }}
          data-preview-still=""
        >
          <Thumbnail {...composition} frameToDisplay={previewFrame(project.durationInFrames)} style={FILL} />
        </div>
      )}
      {hover && <HoverPlayer {...composition} />}
    </>
  )
}

function HoverPlayer(composition: Parameters<typeof Player<RenderInputProps>>[0]) {
  const [shown, setShown] = useState(false)
  useEffect(() => {
    const timer = setTimeout(() => setShown(true), HOVER_PLAYER_DELAY_MS)
    return () => clearTimeout(timer)
  }, [])
  return (
    <div style={{ ...FILL, opacity: shown ? 1 : 0, transition: 'opacity 260ms ease-out' }} data-preview-player={shown ? 'shown' : 'waiting'}>
      <Player {...composition} autoPlay loop initialFrame={0} style={FILL} />
    </div>
  )
}
