import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent, type RefObject } from 'react'
import type { Layer } from '@/model/project'
import { dropPosition, rootDisplayIndex, reorderedLayerIds } from './layerTree'

export interface RootDragState {
  layerId: string
  /** Drop position among the root rows (display order), or null while over an attach target. */
  position: number | null
  attachTo: string | null
}

const isClip = (layer: Layer | undefined) => layer?.type === 'video' || layer?.type === 'screen-recording'

/**
 * Dragging a root row's grip: reorders the roots, or attaches a clip to the device row it is
 * dropped on. Rows are found in `container` by their data attributes.
 */
export function useRootDrag(
  container: RefObject<HTMLElement | null>,
  layers: readonly Layer[],
  onReorder: (ids: string[]) => void,
  onAttach: (layerId: string, deviceId: string) => void,
) {
  const [drag, setDrag] = useState<RootDragState | null>(null)
  const latest = useRef({ drag, layers, onReorder, onAttach })
  latest.current = { drag, layers, onReorder, onAttach }

  const rowsOf = (selector: string) => [...(container.current?.querySelectorAll<HTMLElement>(selector) ?? [])]

  const move = useCallback((clientY: number, layerId: string) => {
    const dragged = latest.current.layers.find((l) => l.id === layerId)
    if (isClip(dragged)) {
      const device = rowsOf('[data-device]').find((el) => {
        const r = el.getBoundingClientRect()
        return el.dataset.device !== layerId && clientY >= r.top && clientY < r.bottom
      })
      if (device) return setDrag({ layerId, position: null, attachTo: device.dataset.device! })
    }
    // Only the rows near the viewport are in the page: positions count from the first of them.
    const roots = rowsOf('[data-root-layer]')
    const first = Number(roots[0]?.closest<HTMLElement>('[data-root-index]')?.dataset.rootIndex ?? 0)
    const spans = roots.map((el) => el.getBoundingClientRect())
    setDrag({ layerId, position: first + dropPosition(spans, clientY), attachTo: null })
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [])

  useEffect(() => {
    if (!drag) return
    const onMove = (e: PointerEvent) => move(e.clientY, drag.layerId)
    const onUp = () => {
      const { drag: d, layers: all, onReorder: reorder, onAttach: attach } = latest.current
      if (d?.attachTo) attach(d.layerId, d.attachTo)
      else if (d && d.position !== null) {
        const from = rootDisplayIndex(all, d.layerId)
        if (from >= 0 && d.position !== from) {
          const ids = reorderedLayerIds(all, from, d.position)
          if (ids.some((id, i) => id !== all[i].id)) reorder(ids)
        }
      }
      setDrag(null)
    }
    window.addEventListener('pointermove', onMove)
    window.addEventListener('pointerup', onUp)
    window.addEventListener('pointercancel', onUp)
    document.body.style.userSelect = 'none'
    return () => {
      window.removeEventListener('pointermove', onMove)
      window.removeEventListener('pointerup', onUp)
      window.removeEventListener('pointercancel', onUp)
      document.body.style.userSelect = ''
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [drag?.layerId, move])

  const start = useCallback((layerId: string, event: ReactPointerEvent) => {
    event.preventDefault()
    event.stopPropagation()
    setDrag({ layerId, position: null, attachTo: null })
  }, [])

  return { drag, start }
}
