import type { PointerEvent as ReactPointerEvent } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { HANDLE_SIGNS, boxRect, boxRotation, resizeBox, type BoxLayer, type HandleId } from './canvasGeometry'
import { startPointerDrag } from './pointerDrag'
import { RotationKnob, TransformHandle } from './TransformHandle'

const HANDLES = Object.keys(HANDLE_SIGNS) as HandleId[]

/** Resize and rotate handles of the selected shape, blur or Lottie layer. */
export function BoxTransformHandles({ layer, comp, scale }: { layer: BoxLayer; comp: { width: number; height: number }; scale: number }) {
  const rect = boxRect(layer, comp)

  const resizeFrom = (handle: HandleId) => (e: ReactPointerEvent) => {
    e.stopPropagation()
    e.preventDefault()
    const start = { x: layer.x, y: layer.y, width: layer.width, height: layer.height }
    const { updateLayer } = useProjectStore.getState()
    startPointerDrag(e, (_, dx, dy) => updateLayer(layer.id, resizeBox(start, handle, dx, dy, scale)))
  }

  const rotate = (e: ReactPointerEvent) => {
    e.stopPropagation()
    e.preventDefault()
    const frame = (e.currentTarget as HTMLElement).parentElement!.getBoundingClientRect()
    const centre = { x: frame.left + frame.width / 2, y: frame.top + frame.height / 2 }
    const { updateLayer } = useProjectStore.getState()
    startPointerDrag(e, (ev) => updateLayer(layer.id, { rotation: boxRotation(centre, { x: ev.clientX, y: ev.clientY }, ev.shiftKey) }))
  }

  return (
    <div
      data-transform-frame={layer.id}
      className="pointer-events-none absolute outline outline-1 outline-[var(--k-secondary)]"
      style={{
        left: `${rect.left * 100}%`,
        top: `${rect.top * 100}%`,
        width: `${rect.width * 100}%`,
        height: `${rect.height * 100}%`,
        transform: `rotate(${layer.rotation}deg)`,
      }}
    >
      {HANDLES.map((h) => (
        <TransformHandle key={h} id={h} onPointerDown={resizeFrom(h)} />
      ))}
      <RotationKnob onPointerDown={rotate} />
    </div>
  )
}
