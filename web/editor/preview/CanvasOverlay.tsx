import { useCallback, useMemo, useState, type RefObject } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { BoxTransformHandles } from './BoxTransformHandles'
import { canvasCandidates, isBoxLayer, type CanvasLayer, type SnapMoveResult } from './canvasGeometry'
import { LayerHitBox } from './LayerHitBox'
import { useEditorSession, useFrameValue } from '@/editor/session'
import { TextTransformHandles } from './TextTransformHandles'

export interface CanvasOverlayProps {
  frameRef: RefObject<HTMLDivElement | null>
  comp: { width: number; height: number }
  /** Composition pixels → frame pixels. */
  scale: number
}

/** Hit boxes of the layers shown now, the selected layer's handles, and the snap guides while moving. */
export function CanvasOverlay({ frameRef, comp, scale }: CanvasOverlayProps) {
  const session = useEditorSession()
  const layers = useProjectStore((s) => s.project?.layers)
  const selectedId = useProjectStore((s) => s.project?.selectedLayerId ?? null)
  const [guides, setGuides] = useState<SnapMoveResult | null>(null)
  // Follows which layers the frame shows, not the frame: the overlay re-renders when a layer
  // comes or goes, never on the frames in between.
  const shownIds = useFrameValue((frame) => canvasCandidates(layers ?? [], frame).map((l) => l.id).join('\n'))
  const candidates = useMemo(() => {
    const shown = new Set(shownIds.split('\n'))
    return (layers ?? []).filter((l): l is CanvasLayer => shown.has(l.id))
  }, [layers, shownIds])
  // Snap targets are taken when a drag starts, from the layers as they are then.
  const othersOf = useCallback(
    (id: string) =>
      canvasCandidates(useProjectStore.getState().project?.layers ?? [], session.get().currentFrame)
        .filter((l) => l.id !== id)
        .map((l) => ({ x: l.x, y: l.y })),
    [session],
  )
  const selected = candidates.find((l) => l.id === selectedId && !l.locked)
  const { width: W, height: H } = comp

  return (
    <div className="absolute inset-0" data-canvas-overlay="">
      {candidates.map((layer) => (
        <LayerHitBox key={layer.id} layer={layer} frameRef={frameRef} comp={comp} scale={scale} othersOf={othersOf} onGuides={setGuides} />
      ))}
      {selected && isBoxLayer(selected) ? <BoxTransformHandles layer={selected} comp={comp} scale={scale} /> : null}
      {selected?.type === 'text' ? <TextTransformHandles layer={selected} frameRef={frameRef} /> : null}
      {guides?.guideX != null ? (
        <div data-guide="vertical" className="pointer-events-none absolute bottom-0 top-0 w-px bg-[var(--k-secondary)]" style={{ left: `${((W / 2 + guides.guideX) / W) * 100}%` }} />
      ) : null}
      {guides?.guideY != null ? (
        <div data-guide="horizontal" className="pointer-events-none absolute left-0 right-0 h-px bg-[var(--k-secondary)]" style={{ top: `${((H / 2 + guides.guideY) / H) * 100}%` }} />
      ) : null}
      {guides && guides.x === 0 && guides.y === 0 ? (
        <div className="pointer-events-none absolute left-1/2 top-1/2 mt-3 -translate-x-1/2 rounded-full bg-[var(--k-secondary)] px-2 py-0.5 text-[10px] font-semibold text-[var(--bg-0)]">
          Centered
        </div>
      ) : null}
    </div>
  )
}
