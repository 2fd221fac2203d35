import { useEffect, useMemo, useRef, useState } from 'react'
import { ProjectComposition } from '@/composition/ProjectComposition'
import type { RenderInputProps } from '@/composition/RenderInputProps'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import type { Project } from '@/model/project'
import { Player } from '@/motion/player/Player'
import { Thumbnail } from '@/motion/player/Thumbnail'
import { useProjectAssets } from '@/storage/useProjectAssets'
import { withCardPhotos } from './cardPhotos'
import { previewFrame } from './previewFrame'
import { useStillTurn } from './useStillTurn'

/** How long the pointer rests on a card before its player shows. */
export const HOVER_PLAYER_DELAY_MS = 160

export interface TemplatePreviewProps {
  project: Project
  /** Whether the pointer is on the card; the card around this body tracks it. */
  hover: boolean
}

const FILL = { position: 'absolute', inset: 0, width: '100%', height: '100%' } as const

/**
 * The body of a library card: a still of the project's middle frame over its background, and
 * while hovered a looping player that fades in after a short rest. Cards show no cursor tracks.
 * The still is drawn once the card comes near the screen, in its turn with the page's other cards;
 * until then the background stands in for it.
 */
export function TemplatePreview({ project, hover }: TemplatePreviewProps) {
  const ref = useRef<HTMLDivElement>(null)
  const stillTurn = useStillTurn(ref)
  return (
    <div ref={ref} className="absolute inset-0 overflow-hidden" data-template-preview={project.id}>
      <div style={{ ...FILL, background: backgroundToCss(project.background) }} />
      {(stillTurn || hover) && <PreviewLayers project={project} hover={hover} still={stillTurn} />}
    </div>
  )
}

/**
 * The still and the hover player; their asset addresses are read only once one of them shows. Both
 * draw library photos from their card-size copies.
 */
function PreviewLayers({ project, hover, still }: TemplatePreviewProps & { still: boolean }) {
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
