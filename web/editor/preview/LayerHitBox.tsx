import { memo, useCallback, useRef, useState, type PointerEvent as ReactPointerEvent, type RefObject } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { cn } from '@/ui/cn'
import { boxRect, isBoxLayer, snapMove, type CanvasLayer, type SnapMoveResult } from './canvasGeometry'
import { startPointerDrag } from './pointerDrag'
import { placeOver, useTrackedBox, type FrameRect } from './useTrackedBox'

export interface LayerHitBoxProps {
  layer: CanvasLayer
  frameRef: RefObject<HTMLDivElement | null>
  comp: { width: number; height: number }
  scale: number
  /** Centres of the other layers on the canvas, in layer order (snap targets). */
  othersOf(id: string): { x: number; y: number }[]
  onGuides(guides: SnapMoveResult | null): void
}

export const TRACKED_ATTRIBUTE = { text: 'data-vellorand-text-id', device: 'data-vellorand-device-id' } as const

/** Where a layer is drawn on the canvas: select it by pressing, move it by dragging (unless locked). */
export const LayerHitBox = memo(function LayerHitBox({ layer, frameRef, comp, scale, othersOf, onGuides }: LayerHitBoxProps) {
  const el = useRef<HTMLDivElement | null>(null)
  const [dragging, setDragging] = useState(false)
  const tracked = layer.type === 'text' || layer.type === 'device'
  const follow = useCallback((rect: FrameRect | null) => placeOver(el.current, rect), [])
  useTrackedBox(frameRef, tracked ? TRACKED_ATTRIBUTE[layer.type as 'text' | 'device'] : '', tracked ? layer.id : '', tracked ? follow : noop)

  const onPointerDown = (e: ReactPointerEvent) => {
    e.stopPropagation()
    e.preventDefault()
    const { selectLayer, updateLayer } = useProjectStore.getState()
    selectLayer(layer.id)
    if (layer.locked) return
    const start = { x: layer.x, y: layer.y }
    const others = othersOf(layer.id)
    setDragging(true)
    startPointerDrag(
      e,
      (ev, dx, dy) => {
        const r = snapMove({ startX: start.x, startY: start.y, dx, dy, scale, comp, others, free: ev.altKey })
        updateLayer(layer.id, { x: r.x, y: r.y })
        onGuides(r)
      },
      () => {
        setDragging(false)
        onGuides(null)
      },
    )
  }

  const box = isBoxLayer(layer) ? boxRect(layer, comp) : null
  return (
    <div
      ref={el}
      role="button"
      aria-label={layer.name}
      title={`${layer.name} — drag to move (hold Alt to bypass snap)`}
      data-layer-id={layer.id}
      onPointerDown={onPointerDown}
      className={cn(
        'absolute rounded-[2px] outline-1 outline-offset-0 hover:outline hover:outline-[var(--k-secondary)]',
        layer.locked ? 'cursor-default' : 'cursor-grab active:cursor-grabbing',
        dragging && 'outline outline-[var(--k-secondary)]',
      )}
      style={box ? { left: `${box.left * 100}%`, top: `${box.top * 100}%`, width: `${box.width * 100}%`, height: `${box.height * 100}%` } : { display: 'none' }}
    />
  )
})

function noop() {}
