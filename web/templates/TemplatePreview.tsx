import { lazy, Suspense, useEffect, useRef, useSyncExternalStore } from 'react'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import type { Project } from '@/model/project'
import { onPictures, pictureUrl, requestPicture } from './stillPictureStore'
import { afterStills, useStillTurn } from './useStillTurn'

const LivePreview = lazy(() => import('./LivePreview'))

export interface TemplatePreviewProps {
  project: Project
  /** Whether the pointer is on the card; the card around this body tracks it. */
  hover: boolean
}

const FILL = { position: 'absolute', inset: 0, width: '100%', height: '100%' } as const

/**
 * The body of a library card: a still of the project's middle frame over its background, and
 * while hovered a looping player that fades in after a short rest. Cards show no cursor tracks.
 * The still is a picture kept in the cache folder when there is one for the project as it is now;
 * otherwise it is drawn live once the card comes near the screen, in its turn with the page's other
 * cards, and its picture is asked for. Until then the background stands in for it.
 */
export function TemplatePreview({ project, hover }: TemplatePreviewProps) {
  const ref = useRef<HTMLDivElement>(null)
  const stillTurn = useStillTurn(ref)
  const picture = useSyncExternalStore(onPictures, () => pictureUrl(project))
  const live = stillTurn && picture === null
  useEffect(() => {
    if (live) requestPicture(project, afterStills)
  }, [live, project])
  return (
    <div ref={ref} className="absolute inset-0 overflow-hidden" data-template-preview={project.id}>
      <div style={{ ...FILL, background: backgroundToCss(project.background) }} />
      {picture && (
        <img
          src={picture}
          alt=""
          loading="lazy"
          draggable={false}
          style={{ ...FILL, objectFit: 'contain', transform: hover ? 'scale(1.04)' : 'scale(1)', transition: 'transform 700ms' }}
          data-preview-still="picture"
        />
      )}
      {(live || hover) && (
        <Suspense fallback={null}>
          <LivePreview project={project} hover={hover} still={live} />
        </Suspense>
      )}
    </div>
  )
}
