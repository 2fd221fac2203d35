import { useCallback, useRef, type PointerEvent as ReactPointerEvent, type RefObject } from 'react'
import type { TextLayer } from '@/model/project'
import { useProjectStore } from '@/store/useProjectStore'
import { textFontSize, textRotation } from './canvasGeometry'
import { startPointerDrag } from './pointerDrag'
import { RotationKnob, TransformHandle } from './TransformHandle'
import { placeOver, useTrackedBox, type FrameRect } from './useTrackedBox'

const CORNERS = ['tl', 'tr', 'bl', 'br'] as const

/** Around the selected text as drawn: a rotation knob and four corners that scale its font. */
export function TextTransformHandles({ layer, frameRef }: { layer: TextLayer; frameRef: RefObject<HTMLDivElement | null> }) {
  const el = useRef<HTMLDivElement | null>(null)
  const follow = useCallback((rect: FrameRect | null) => placeOver(el.current, rect), [])
  useTrackedBox(frameRef, 'data-vellorand-text-id', layer.id, follow)

  const screenBox = () => el.current!.getBoundingClientRect()

  const scaleFrom = (handle: (typeof CORNERS)[number]) => (e: ReactPointerEvent) => {
    e.stopPropagation()
    e.preventDefault()
    const box = screenBox()
    const startSize = layer.fontSize
    const { updateLayer } = useProjectStore.getState()
    startPointerDrag(e, (_, dx, dy) => updateLayer(layer.id, { fontSize: textFontSize(startSize, handle, box.width / 2, box.height / 2, dx, dy) }))
  }

  const rotate = (e: ReactPointerEvent) => {
    e.stopPropagation()
    e.preventDefault()
    const box = screenBox()
    const centre = { x: box.left + box.width / 2, y: box.top + box.height / 2 }
    const from = { x: e.clientX, y: e.clientY }
    const start = layer.rotateZ
    const { updateLayer } = useProjectStore.getState()
    startPointerDrag(e, (ev) => updateLayer(layer.id, { rotateZ: textRotation(start, centre, from, { x: ev.clientX, y: ev.clientY }, ev.shiftKey) }))
  }

  return (
    <div ref={el} data-transform-frame={layer.id} className="pointer-events-none absolute outline outline-1 outline-[var(--k-secondary)]" style={{ display: 'none' }}>
      {CORNERS.map((h) => (
        <TransformHandle key={h} id={h} title="Drag to resize" onPointerDown={scaleFrom(h)} />
      ))}
      <RotationKnob onPointerDown={rotate} />
    </div>
  )
}
