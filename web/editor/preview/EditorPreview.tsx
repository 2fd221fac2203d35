import { memo, useEffect, useMemo, useRef, useState } from 'react'
import { useDropzone } from 'react-dropzone'
import { Loader2 } from 'lucide-react'
import { ProjectComposition, type RenderInputProps } from '@/composition'
import type { Project } from '@/model/project'
import { Player } from '@/motion/player'
import { useProjectAssets } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { cn } from '@/ui/cn'
import { sourceFromFile, useEditorSession, useMediaImport, usePlayerHandle } from '@/editor/session'
import { canvasScale, fitFrame } from './canvasGeometry'
import { CanvasOverlay } from './CanvasOverlay'
import { EmptyPreview, MEDIA_ACCEPT } from './EmptyPreview'
import { mediaPreloadSets } from './mediaPreloadSets'
import { PreviewToolbar, SafeAreaFrame, ThirdsGrid } from './PreviewToolbar'
import { useCursorTracks } from './useCursorTracks'
import { useMediaPreload } from './useMediaPreload'

const isEmpty = (p: Project) => p.layers.length === 0 && !(p.background.kind === 'effect' && p.background.effect.kind === 'image-bg')

/** The preview panel: the project playing in its frame, or the drop area while it is empty. */
export function EditorPreview() {
  const project = useProjectStore((s) => s.project)
  const importMedia = useMediaImport()
  if (!project) return <div className="flex h-full items-center justify-center text-sm text-[var(--text-3)]">Loading…</div>
  if (isEmpty(project)) return <EmptyPreview onImport={(sources) => void importMedia(sources)} />
  return <PreviewStage project={project} />
}

function PreviewStage({ project }: { project: Project }) {
  const importMedia = useMediaImport()
  const { setPlayerRef } = usePlayerHandle()
  const session = useEditorSession()
  const { urls, loaded: assetsLoaded } = useProjectAssets(project.id)
  const { tracks } = useCursorTracks(project.id, project.layers)
  const inputProps = useMemo<RenderInputProps>(() => ({ project, assetUrls: urls, cursorTracks: tracks }), [project, urls, tracks])
  const { width, height } = project.resolution
  const comp = useMemo(() => ({ width, height }), [width, height])

  // Media gate: opens once everything the first frames need has loaded (or failed), then stays open.
  const sets = useMemo(() => mediaPreloadSets(project, urls), [project, urls])
  const preload = useMediaPreload(sets.images, sets.videos)
  const [gateOpen, setGateOpen] = useState(false)
  if (!gateOpen && assetsLoaded && preload.ready) setGateOpen(true)

  const areaRef = useRef<HTMLDivElement | null>(null)
  const frameRef = useRef<HTMLDivElement | null>(null)
  const [area, setArea] = useState<{ width: number; height: number } | null>(null)
  useEffect(() => {
    const el = areaRef.current
    if (!el) return
    const observer = new ResizeObserver(([entry]) => setArea({ width: entry.contentRect.width, height: entry.contentRect.height }))
    observer.observe(el)
    return () => observer.disconnect()
  }, [])
  const frameSize = area ? fitFrame(area, comp) : null
  const scale = frameSize ? canvasScale(frameSize, comp) : 0

  // The player starts where the playhead already is (a selection may have moved it). The session
  // follows the player's frames itself, so this panel does not re-render while it plays.
  const [initialFrame] = useState(() => session.get().currentFrame)

  // Kept as one element so a re-render of this panel (a resize, a drag over it) never re-renders the player.
  const player = useMemo(
    () => (
      <Player
        ref={setPlayerRef}
        component={ProjectComposition}
        inputProps={inputProps}
        durationInFrames={project.durationInFrames}
        compositionWidth={width}
        compositionHeight={height}
        fps={project.fps}
        initialFrame={initialFrame}
        style={{ width: '100%', height: '100%' }}
      />
    ),
    [setPlayerRef, inputProps, project.durationInFrames, project.fps, width, height, initialFrame],
  )

  const [grid, setGrid] = useState(false)
  const [safeAreas, setSafeAreas] = useState(false)
  const { getRootProps, getInputProps, isDragActive } = useDropzone({
    accept: MEDIA_ACCEPT,
    noClick: true,
    noKeyboard: true,
    onDrop: (files) => void importMedia(files.map(sourceFromFile)),
  })

  return (
    <div {...getRootProps()} className={cn('relative flex h-full flex-col p-6 transition-colors', isDragActive && 'bg-[var(--k-primary-soft)]')}>
      <input {...getInputProps()} />
      <div ref={areaRef} className="relative flex min-h-0 flex-1 items-center justify-center">
        <div
          ref={frameRef}
          data-preview-frame=""
          className="relative overflow-hidden rounded-xl shadow-[0_24px_80px_rgba(0,0,0,0.6)] outline outline-1 outline-white/10"
          style={frameSize ? { width: frameSize.width, height: frameSize.height } : { aspectRatio: `${width} / ${height}`, height: '100%', maxWidth: '100%', maxHeight: '100%' }}
        >
          <div className={cn('absolute inset-0', !gateOpen && 'invisible')}>
            {player}
          </div>
          {gateOpen ? (
            <>
              {grid ? <ThirdsGrid /> : null}
              {safeAreas ? <SafeAreaFrame /> : null}
              {scale > 0 ? <CanvasOverlay frameRef={frameRef} comp={comp} scale={scale} /> : null}
            </>
          ) : (
            <div className="absolute inset-0 flex flex-col items-center justify-center gap-2 bg-[var(--bg-1)] text-xs text-[var(--text-2)]">
              <Loader2 className="size-5 animate-spin text-[var(--text-3)]" />
              {`Preparing media… ${preload.loaded}/${preload.total}`}
            </div>
          )}
        </div>
      </div>
      {isDragActive ? (
        <div className="pointer-events-none absolute inset-6 flex items-center justify-center rounded-xl border-2 border-dashed border-[var(--k-primary)] text-sm font-medium text-[var(--text-1)]">
          Drop to add to your project
        </div>
      ) : null}
      <PreviewToolbar width={width} height={height} grid={grid} safeAreas={safeAreas} onGrid={setGrid} onSafeAreas={setSafeAreas} />
      <KeptMedia images={sets.images} videos={sets.videos} />
    </div>
  )
}

interface KeptMediaProps {
  images: readonly string[]
  videos: readonly string[]
}

const sameList = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((url, i) => url === b[i])
const sameMedia = (a: KeptMediaProps, b: KeptMediaProps) => sameList(a.images, b.images) && sameList(a.videos, b.videos)

/** Invisible elements that keep the project's media decoded and buffered while the editor is open. */
const KeptMedia = memo(function KeptMedia({ images, videos }: KeptMediaProps) {
  return (
    <div aria-hidden="true" className="pointer-events-none absolute size-0 overflow-hidden opacity-0">
      {images.map((url) => (
        <img key={url} src={url} alt="" width={0} height={0} />
      ))}
      {videos.map((url) => (
        <video key={url} src={url} muted playsInline preload="auto" width={0} height={0} />
      ))}
    </div>
  )
}, sameMedia)
