import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react'
import { PanelBottomOpen } from 'lucide-react'
import type { Layer } from '@/model/project'
import { getAsset } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { cn } from '@/ui/cn'
import { Tooltip } from '@/ui/Tooltip'
import { useCurrentFrame, useEditorSession, useSegmentSelection, useSessionActions, rowOffsets, useRowWindow, resolveDynamicBackground, BACKGROUND_SELECTION_ID } from '@/editor/session'
import { clampZoom, COLLAPSED_PANEL_HEIGHT, fitZoom, formatRulerLabel, formatTimecode, frameAtTrackX, HEADER_WIDTH, REORDER_THRESHOLD_PX, RULER_HEIGHT, rulerTicks, timelineScale, wheelZoom } from './geometry'
import { applyLibraryDrop, DROP_LABELS, dropKindOf, type DropKind } from './libraryDrop'
import { BackgroundSegmentLane, CameraSegmentLane, DeviceVideoLane, LayerRow, type RowDragState } from './Rows'
import { buildTimelineRows, isAttachable, reorderedIds, timelineRowHeight } from './rows'
import { TimelineActionsContext, type TimelineActions, type TrackScale } from './timelineView'
import { TransportBar } from './TransportBar'
import { followPointer } from './windowDrag'

const DROP_COLORS: Record<DropKind, string> = { camera: 'var(--track-camera)', bg: 'var(--track-bg)', asset: 'var(--k-primary)' }

/** The bar shown in place of the timeline while it is hidden. */
export function TimelineCollapsedBar() {
  return (
    <Tooltip content="Show timeline (Ctrl+3)">
      <button
        type="button"
        className="flex w-full shrink-0 items-center gap-2 border-t border-[var(--border-subtle)] bg-[var(--bg-1)] px-3 text-xs text-[var(--text-2)] hover:text-[var(--text-1)]"
        style={{ height: COLLAPSED_PANEL_HEIGHT }}
        onClick={() => useProjectStore.getState().toggleTimeline()}
      >
        <PanelBottomOpen className="size-4" />
        Timeline
      </button>
    </Tooltip>
  )
}

const toggleTimeline = () => useProjectStore.getState().toggleTimeline()

/** `id` when one of `items` carries it, else null: a row is told only about selections inside it. */
const inList = (items: readonly { id: string }[], id: string | null) => (id !== null && items.some((i) => i.id === id) ? id : null)

export function Timeline() {
  // Narrow reads: a change elsewhere in the project (its background, its name) leaves the panel alone.
  const projectId = useProjectStore((s) => s.project?.id ?? null)
  const layers = useProjectStore((s) => s.project?.layers)
  const backgroundSegments = useProjectStore((s) => s.project?.backgroundSegments)
  const selectedLayerId = useProjectStore((s) => s.project?.selectedLayerId ?? null)
  const fps = useProjectStore((s) => s.project?.fps ?? 30)
  const duration = useProjectStore((s) => s.project?.durationInFrames ?? 1)
  const zoom = useProjectStore((s) => s.project?.ui.timelineZoom ?? 1)
  const session = useEditorSession()
  const selection = useSegmentSelection()
  const scrollRef = useRef<HTMLDivElement>(null)
  const [snapHint, setSnapHint] = useState<number | null>(null)
  const [drop, setDrop] = useState<{ kind: DropKind; frame: number } | null>(null)
  const [rowDrag, setRowDrag] = useState<RowDragState | null>(null)
  const [attachTarget, setAttachTarget] = useState<string | null>(null)
  const [insertY, setInsertY] = useState<number | null>(null)

  const scale = timelineScale(duration, fps, zoom)
  const latest = useRef({ scale, zoom, fps, duration })
  latest.current = { scale, zoom, fps, duration }

  const { seek, selectCameraSegment: selectSegment, selectBgSegment } = useSessionActions()
  const setZoom = useCallback((z: number) => useProjectStore.getState().patchUI({ timelineZoom: clampZoom(z) }), [])
  const fit = useCallback(() => setZoom(fitZoom(scrollRef.current?.clientWidth ?? 0, latest.current.duration / latest.current.fps)), [setZoom])
  const selectLayerRow = useCallback(
    (id: string) => {
      useProjectStore.getState().selectLayer(id)
      selectSegment(null)
      selectBgSegment(null)
    },
    [selectSegment, selectBgSegment],
  )
  const selectCameraSegmentBar = useCallback(
    (deviceId: string, segmentId: string) => {
      const store = useProjectStore.getState()
      store.selectLayer(deviceId)
      selectSegment(segmentId)
      store.patchUI({ deviceTab: 'camera', inspectorCollapsed: false })
    },
    [selectSegment],
  )
  const selectBackgroundSegmentBar = useCallback(
    (segmentId: string) => {
      const store = useProjectStore.getState()
      store.selectLayer(BACKGROUND_SELECTION_ID)
      selectBgSegment(segmentId)
      store.patchUI({ inspectorCollapsed: false })
    },
    [selectBgSegment],
  )

  const trackX = (clientX: number) => {
    const el = scrollRef.current!
    return clientX - el.getBoundingClientRect().left + el.scrollLeft - HEADER_WIDTH
  }

  // Ctrl/Alt + wheel zooms around the pointer; the listener is not passive so the page never zooms itself.
  useEffect(() => {
    const el = scrollRef.current
    if (!el) return
    const onWheel = (e: WheelEvent) => {
      if (!e.ctrlKey && !e.metaKey && !e.altKey) return
      e.preventDefault()
      const { zoom: z, fps: f } = latest.current
      const next = wheelZoom({ zoom: z, deltaY: e.deltaY, fps: f, pointerX: e.clientX - el.getBoundingClientRect().left, scrollLeft: el.scrollLeft })
      if (!next) return
      useProjectStore.getState().patchUI({ timelineZoom: next.zoom })
      requestAnimationFrame(() => {
        el.scrollLeft = next.scrollLeft
      })
    }
    el.addEventListener('wheel', onWheel, { passive: false })
    return () => el.removeEventListener('wheel', onWheel)
  }, [projectId !== null]) // eslint-disable-line react-hooks/exhaustive-deps

  const rows = useMemo(() => (layers && backgroundSegments ? buildTimelineRows(layers, backgroundSegments) : []), [layers, backgroundSegments])
  const offsets = useMemo(() => rowOffsets(rows.map(timelineRowHeight)), [rows])
  // Only the rows near the viewport are in the page; the rows box keeps the full height, so the
  // scroll range and every row's place are as if all were drawn.
  const rowsRef = useRef<HTMLDivElement>(null)
  const shown = useRowWindow(rowsRef, offsets, projectId !== null)

  const actions = useMemo<TimelineActions>(
    () => ({
      currentFrame: () => session.get().currentFrame,
      setSnapHint,
      selectLayerRow,
      selectCameraSegmentBar,
      selectBackgroundSegmentBar,
      clearCameraSegment: () => selectSegment(null),
      clearBackgroundSegment: () => selectBgSegment(null),
    }),
    [session, selectLayerRow, selectCameraSegmentBar, selectBackgroundSegmentBar, selectSegment, selectBgSegment],
  )

  const onHeaderPointerDown = useCallback(
    (e: React.PointerEvent, layer: Layer) => {
      if (e.button !== 0 || (e.target as HTMLElement).closest('[data-no-reorder]')) return
      const startY = e.clientY
      const attachable = isAttachable(layer)
      let started = false
      let target: { id: string; below: boolean } | null = null
      let attachTo: string | null = null
      const userSelect = document.body.style.userSelect
      const onMove = (m: PointerEvent) => {
        const dy = m.clientY - startY
        if (!started && Math.abs(dy) <= REORDER_THRESHOLD_PX) return
        if (!started) document.body.style.userSelect = 'none'
        started = true
        setRowDrag({ layerId: layer.id, dy })
        target = null
        attachTo = null
        const content = scrollRef.current!.querySelector('[data-rows]')!.getBoundingClientRect()
        for (const el of scrollRef.current!.querySelectorAll<HTMLElement>('[data-layer-row]')) {
          const id = el.dataset.layerRow!
          if (id === layer.id) continue
          const box = el.getBoundingClientRect()
          if (m.clientY < box.top || m.clientY > box.bottom) continue
          const over = useProjectStore.getState().project!.layers.find((l) => l.id === id)
          if (over?.type === 'device' && attachable) attachTo = id
          else {
            const below = m.clientY > box.top + box.height / 2
            target = { id, below }
            setInsertY((below ? box.bottom : box.top) - content.top)
          }
          break
        }
        if (!target) setInsertY(null)
        setAttachTarget(attachTo)
      }
      const onUp = () => {
        window.removeEventListener('pointermove', onMove)
        window.removeEventListener('pointerup', onUp)
        document.body.style.userSelect = userSelect
        const store = useProjectStore.getState()
        const current = store.project?.layers.find((l) => l.id === layer.id)
        if (!started) selectLayerRow(layer.id)
        else if (current) {
          const isVideo = current.type === 'video' || current.type === 'screen-recording'
          // a video belongs in its device's clip list too, or it would be drawn full-frame
          const attach = (deviceId: string | null) => (isVideo ? store.attachLayerToDevice(current.id, deviceId) : store.attachLayer(current.id, deviceId))
          const hasParent = current.parentLayerId !== undefined
          if (attachTo) {
            if (attachable && current.parentLayerId !== attachTo) attach(attachTo)
          } else if (target) {
            const ids = reorderedIds(
              store.project!.layers.map((l) => l.id),
              layer.id,
              target.id,
              target.below,
            )
            if (attachable && hasParent) attach(null)
            useProjectStore.getState().reorderLayers(ids)
          } else if (attachable && hasParent) attach(null)
        }
        setRowDrag(null)
        setAttachTarget(null)
        setInsertY(null)
      }
      window.addEventListener('pointermove', onMove)
      window.addEventListener('pointerup', onUp)
    },
    [selectLayerRow],
  )

  if (projectId === null) return null

  const scrubTo = (clientX: number) => seek(frameAtTrackX(trackX(clientX), latest.current.scale, latest.current.duration))
  const onRulerPointerDown = (e: React.PointerEvent) => {
    if ((e.target as HTMLElement).closest('[data-no-scrub]') || e.button !== 0) return
    e.preventDefault()
    scrubTo(e.clientX)
    followPointer((m) => scrubTo(m.clientX))
  }

  const dropFrameAt = (clientX: number) => frameAtTrackX(trackX(clientX), scale, duration)
  const onDragOver = (e: React.DragEvent) => {
    const kind = dropKindOf([...e.dataTransfer.types])
    if (!kind) return
    e.preventDefault()
    e.dataTransfer.dropEffect = 'copy'
    const frame = dropFrameAt(e.clientX)
    if (drop?.kind !== kind || drop.frame !== frame) setDrop({ kind, frame })
  }
  const onDrop = (e: React.DragEvent) => {
    const types = [...e.dataTransfer.types]
    if (!dropKindOf(types)) return
    e.preventDefault()
    setDrop(null)
    const data = new Map(types.map((t) => [t, e.dataTransfer.getData(t)]))
    void applyLibraryDrop(types, (t) => data.get(t) ?? '', dropFrameAt(e.clientX), {
      store: () => useProjectStore.getState(),
      getAsset,
      selectSegment,
      selectBgSegment,
      selectLayerRow,
      now: () => Date.now(),
      resolveDynamicBackground,
    })
  }

  const track: TrackScale = { pxPerFrame: scale.pxPerFrame, trackWidth: scale.trackWidth, projectDuration: duration }
  const bar = { ...track, projectId, fps }
  const contentWidth = HEADER_WIDTH + scale.trackWidth
  const guideX = (frame: number) => HEADER_WIDTH + frame * scale.pxPerFrame
  return (
    <TimelineActionsContext.Provider value={actions}>
      <div className="flex h-full flex-col">
        <TransportBar
          totalFrames={duration}
          fps={fps}
          zoom={zoom}
          onZoom={setZoom}
          onFit={fit}
          onCollapse={toggleTimeline}
          onSeek={seek}
        />
        <div
          ref={scrollRef}
          role="region"
          aria-label="Timeline tracks"
          className={cn('relative min-h-0 flex-1 overflow-auto', drop && 'ring-2 ring-inset ring-[var(--k-primary)]')}
          onDragOver={onDragOver}
          onDragLeave={(e) => {
            if (!e.currentTarget.contains(e.relatedTarget as Node | null)) setDrop(null)
          }}
          onDrop={onDrop}
        >
          <div className="relative" style={{ width: contentWidth, minWidth: '100%' }}>
            <div className="sticky top-0 z-30 flex border-b border-[var(--border-subtle)] bg-[var(--bg-1)]" style={{ height: RULER_HEIGHT }} onPointerDown={onRulerPointerDown} aria-label="Ruler">
              <div data-no-scrub className="sticky left-0 z-10 shrink-0 border-r border-[var(--border-subtle)] bg-[var(--bg-1)]" style={{ width: HEADER_WIDTH }} />
              <div className="relative shrink-0 cursor-pointer" style={{ width: scale.trackWidth }}>
                <RulerMarks seconds={duration / fps} zoom={zoom} pxPerSecond={scale.pxPerSecond} />
              </div>
            </div>
            <div ref={rowsRef} data-rows className="relative" style={{ height: offsets[rows.length], paddingTop: offsets[shown.start] }}>
              {rows.slice(shown.start, shown.end).map((row) => {
                switch (row.kind) {
                  case 'bg-lane':
                    return (
                      <BackgroundSegmentLane
                        key={`bg-${row.laneIndex}`}
                        segments={row.segments}
                        laneIndex={row.laneIndex}
                        laneCount={row.laneCount}
                        selectedBgSegmentId={inList(row.segments, selection.bg)}
                        {...track}
                      />
                    )
                  case 'layer':
                    return (
                      <LayerRow
                        key={row.layer.id}
                        layer={row.layer}
                        nested={row.nested}
                        selected={row.layer.id === selectedLayerId}
                        attachTarget={attachTarget === row.layer.id}
                        dragDy={rowDrag?.layerId === row.layer.id ? rowDrag.dy : null}
                        onHeaderPointerDown={onHeaderPointerDown}
                        {...bar}
                      />
                    )
                  case 'device-video-lane':
                    return <DeviceVideoLane key={`videos-${row.device.id}`} videos={row.videos} selectedVideoId={inList(row.videos, selectedLayerId)} {...bar} />
                  case 'segment-lane':
                    return (
                      <CameraSegmentLane
                        key={`cam-${row.device.id}-${row.laneIndex}`}
                        device={row.device}
                        segments={row.segments}
                        laneIndex={row.laneIndex}
                        laneCount={row.laneCount}
                        selectedSegmentId={inList(row.segments, selection.camera)}
                        pxPerFrame={scale.pxPerFrame}
                        trackWidth={scale.trackWidth}
                      />
                    )
                }
              })}
              {insertY !== null ? <div aria-hidden className="pointer-events-none absolute inset-x-0 z-40 h-0.5 -translate-y-1/2 bg-[var(--k-primary)] shadow-[0_0_6px_var(--k-primary)]" style={{ top: insertY }} /> : null}
            </div>
            <Playhead pxPerFrame={scale.pxPerFrame} />
            {snapHint !== null ? <div aria-hidden data-testid="snap-hint" className="pointer-events-none absolute inset-y-0 z-40 w-px bg-[var(--k-secondary)]" style={{ left: guideX(snapHint) }} /> : null}
            {drop ? (
              <div aria-hidden className="pointer-events-none absolute inset-y-0 z-40 w-0.5" style={{ left: guideX(drop.frame), background: DROP_COLORS[drop.kind] }}>
                <span className="absolute left-1 top-1 whitespace-nowrap rounded px-1.5 py-0.5 text-[10px] font-medium text-[var(--bg-0)]" style={{ background: DROP_COLORS[drop.kind] }}>
                  {DROP_LABELS[drop.kind]} {formatTimecode(drop.frame, fps)}
                </span>
              </div>
            ) : null}
          </div>
        </div>
      </div>
    </TimelineActionsContext.Provider>
  )
}

/** The ruler's ticks and labels; kept while the scale holds, so a bar dragged does not draw them again. */
const RulerMarks = memo(function RulerMarks({ seconds, zoom, pxPerSecond }: { seconds: number; zoom: number; pxPerSecond: number }) {
  return rulerTicks(seconds, zoom).map((t) => (
    <div key={t.sec} className={cn('absolute bottom-0 w-px', t.major ? 'h-full bg-[var(--border-default)]' : 'h-2 bg-[var(--border-subtle)]')} style={{ left: t.sec * pxPerSecond }}>
      {t.major ? <span className="absolute left-1 top-1 text-[10px] text-[var(--text-3)]">{formatRulerLabel(t.sec)}</span> : null}
    </div>
  ))
})

/**
 * The playhead line: the one part of the tracks that moves with every frame the player shows. It
 * moves on its own compositing layer (a transform), so a frame neither lays out nor repaints the rows.
 */
function Playhead({ pxPerFrame }: { pxPerFrame: number }) {
  const frame = useCurrentFrame()
  return (
    <div
      aria-hidden
      data-testid="playhead"
      className="pointer-events-none absolute inset-y-0 left-0 z-40 w-px bg-[var(--k-primary)] will-change-transform"
      style={{ transform: `translateX(${HEADER_WIDTH + frame * pxPerFrame}px)` }}
    >
      <span className="absolute -left-[5px] top-0 size-2.5 rotate-45 bg-[var(--k-primary)]" />
    </div>
  )
}
