import { useEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react'
import { emit, listen } from '@/platform'
import { closeWindow, innerPosition } from '@/platform/window'
import {
  applyAspect,
  canConfirm,
  createSelection,
  finishCreate,
  initialAspectId,
  moveSelection,
  readSelectorQuery,
  regionAspectOptions,
  resizeSelection,
  selectionHandles,
  selectionLabel,
  type AspectId,
  type HandleId,
  type Point,
  type Rect,
} from './regionGeometry'
import type { RegionSelection } from './recordWindows'
import { useHostEvent, useOwnWindowSetup, useTransparentDocument, useWindowSize } from './helperWindow'

type Drag =
  | { kind: 'create'; start: Point; ratio: number | null }
  | { kind: 'move'; from: Point; start: Rect }
  | { kind: 'resize'; handle: HandleId; from: Point; start: Rect; ratio: number | null }

const ACCENT = '#34d399'
const PILL_STYLE = {
  background: 'rgba(20, 20, 22, 0.92)',
  border: '1px solid rgba(255, 255, 255, 0.08)',
  boxShadow: '0 10px 30px rgba(0, 0, 0, 0.45)',
  color: '#e4e4e7',
} as const

/** One monitor's full-window layer on which the user draws the rectangle to record. */
export function RegionSelectorPage() {
  useTransparentDocument()
  const params = useMemo(() => readSelectorQuery(window.location.search), [])
  const options = useMemo(() => regionAspectOptions(params.deviceAspect), [params])
  const [aspectId, setAspectId] = useState<AspectId>(() => initialAspectId(params.deviceAspect))
  const [selection, setSelection] = useState<Rect | null>(null)
  const drag = useRef<Drag | null>(null)
  const size = useWindowSize()
  // Where the window really is, against where its monitor is: a window manager may have placed it lower.
  const offset = useRef({ x: 0, y: 0 })
  const ratio = options.find((o) => o.id === aspectId)?.ratio ?? null

  useOwnWindowSetup(() => [
    innerPosition().then((p) => {
      offset.current = { x: (p.x - params.px) / params.scaleFactor, y: (p.y - params.py) / params.scaleFactor }
    }),
  ])
  useHostEvent(() => listen('screen-record:region-close-all', () => void closeWindow().catch(() => undefined)))

  const confirm = () => {
    if (!canConfirm(selection)) return
    const payload: RegionSelection = {
      monitorIndex: params.index,
      monitorName: params.name,
      monitorOriginX: params.originX,
      monitorOriginY: params.originY,
      x: selection.x + offset.current.x,
      y: selection.y + offset.current.y,
      width: selection.width,
      height: selection.height,
      scaleFactor: window.devicePixelRatio || 1,
    }
    void emit('screen-record:region', payload)
  }
  const confirmRef = useRef(confirm)
  confirmRef.current = confirm

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.preventDefault()
        void emit('screen-record:region-cancel', {})
      } else if (e.key === 'Enter') {
        e.preventDefault()
        confirmRef.current()
      }
    }
    window.addEventListener('keydown', onKey)
    return () => window.removeEventListener('keydown', onKey)
  }, [])

  const chooseAspect = (id: AspectId) => {
    setAspectId(id)
    const next = options.find((o) => o.id === id)?.ratio
    if (next != null && selection) setSelection(applyAspect(selection, next, size))
  }

  const point = (e: ReactPointerEvent): Point => ({ x: e.clientX, y: e.clientY })
  const capture = (e: ReactPointerEvent) => (e.currentTarget as Element).setPointerCapture?.(e.pointerId)

  const onBackgroundDown = (e: ReactPointerEvent<HTMLDivElement>) => {
    if (e.button !== 0) return
    e.preventDefault()
    const start = point(e)
    drag.current = { kind: 'create', start, ratio }
    setSelection({ ...start, width: 0, height: 0 })
    capture(e)
  }
  const onSelectionDown = (e: ReactPointerEvent) => {
    if (e.button !== 0 || !selection) return
    e.stopPropagation()
    e.preventDefault()
    drag.current = { kind: 'move', from: point(e), start: selection }
    capture(e)
  }
  const onHandleDown = (handle: HandleId) => (e: ReactPointerEvent) => {
    if (e.button !== 0 || !selection) return
    e.stopPropagation()
    e.preventDefault()
    drag.current = { kind: 'resize', handle, from: point(e), start: selection, ratio }
    capture(e)
  }
  const onMove = (e: ReactPointerEvent) => {
    const d = drag.current
    if (!d) return
    const p = point(e)
    if (d.kind === 'create') setSelection(createSelection(d.start, p, d.ratio))
    else if (d.kind === 'move') setSelection(moveSelection(d.start, d.from, p, size))
    else setSelection(resizeSelection(d.handle, d.start, p, d.ratio, size))
  }
  const onUp = (e: ReactPointerEvent) => {
    const d = drag.current
    if (!d) return
    drag.current = null
    ;(e.currentTarget as Element).releasePointerCapture?.(e.pointerId)
    if (d.kind === 'create') setSelection((s) => (s ? finishCreate(s, size) : null))
  }
  const stop = (e: ReactPointerEvent) => e.stopPropagation()

  const shown = selection && selection.width > 0 && selection.height > 0 ? selection : null
  return (
    <div
      role="application"
      aria-label="Select region"
      className="fixed inset-0 select-none"
      style={{ cursor: 'crosshair', background: 'rgba(0, 0, 0, 0.28)', userSelect: 'none' }}
      onPointerDown={onBackgroundDown}
      onPointerMove={onMove}
      onPointerUp={onUp}
      onPointerCancel={onUp}
    >
      {/* Under the selection, so the confirm button stays on top near the bottom edge. */}
      <div
        className="pointer-events-none absolute left-1/2 -translate-x-1/2 whitespace-nowrap"
        style={{ bottom: 22, background: 'rgba(20, 20, 22, 0.85)', color: '#a1a1aa', fontSize: 11, borderRadius: 8, padding: '6px 12px' }}
      >
        Drag to select · drag inside to move · corners to resize · Enter to confirm · Esc to cancel
      </div>
      <div
        role="radiogroup"
        aria-label="Aspect ratio"
        className="absolute left-1/2 flex -translate-x-1/2 items-center"
        style={{ ...PILL_STYLE, top: 16, borderRadius: 999, fontSize: 12, padding: 6, gap: 6, cursor: 'default', fontFamily: 'system-ui, sans-serif' }}
        onPointerDown={stop}
      >
        {options.map((o) => {
          const active = o.id === aspectId
          return (
            <button
              key={o.id}
              type="button"
              role="radio"
              aria-checked={active}
              onClick={() => chooseAspect(o.id)}
              style={{
                padding: '6px 12px',
                borderRadius: 999,
                fontSize: 11,
                background: active ? ACCENT : 'transparent',
                color: active ? '#0a0a0a' : '#d4d4d8',
                fontWeight: active ? 600 : 500,
              }}
            >
              {o.label}
            </button>
          )
        })}
      </div>

      {shown ? (
        <>
          <div
            data-testid="region-selection"
            className="absolute"
            style={{
              left: shown.x,
              top: shown.y,
              width: shown.width,
              height: shown.height,
              border: `2px solid ${ACCENT}`,
              background: 'rgba(52, 211, 153, 0.10)',
              cursor: 'move',
              boxSizing: 'border-box',
            }}
            onPointerDown={onSelectionDown}
          />
          <div
            className="pointer-events-none absolute"
            style={{
              left: shown.x,
              top: Math.max(0, shown.y - 24),
              background: ACCENT,
              color: '#0a0a0a',
              fontSize: 11,
              fontFamily: 'ui-monospace, monospace',
              padding: '2px 6px',
              borderRadius: 4,
              whiteSpace: 'nowrap',
            }}
          >
            {selectionLabel(shown, ratio)}
          </div>
          {selectionHandles(shown).map((h) => (
            <div
              key={h.id}
              data-handle={h.id}
              className="absolute"
              style={{
                left: h.x - 6,
                top: h.y - 6,
                width: 12,
                height: 12,
                background: '#fff',
                borderRadius: 3,
                border: `1.5px solid ${ACCENT}`,
                boxShadow: '0 1px 3px rgba(0, 0, 0, 0.4)',
                cursor: h.cursor,
                boxSizing: 'border-box',
              }}
              onPointerDown={onHandleDown(h.id)}
            />
          ))}
          <button
            type="button"
            className="absolute"
            style={{
              left: shown.x + shown.width / 2 - 70,
              top: Math.min(size.height - 50, shown.y + shown.height + 12),
              width: 140,
              padding: '8px 0',
              background: ACCENT,
              color: '#0a0a0a',
              fontSize: 12,
              fontWeight: 700,
              borderRadius: 999,
              cursor: 'pointer',
            }}
            onPointerDown={stop}
            onClick={confirm}
          >
            Record this region
          </button>
        </>
      ) : null}

    </div>
  )
}
