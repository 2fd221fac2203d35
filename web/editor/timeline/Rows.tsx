import { memo } from 'react'
import { ChevronDown, ChevronRight, Plus } from 'lucide-react'
import type { BackgroundSegment, CameraSegment, DeviceLayer, Layer } from '@/model/project'
import { useProjectStore } from '@/store/useProjectStore'
import { cn } from '@/ui/cn'
import { Tooltip } from '@/ui/Tooltip'
import { layerDotClass } from './colors'
import { DEFAULT_ROW_HEIGHT, HEADER_WIDTH, SEGMENT_LANE_HEIGHT } from './geometry'
import { LayerBar } from './LayerBar'
import { backgroundLaneTitle, draggedRowHeight, expandedRowHeight, layerRowHeight, segmentLaneTitle } from './rows'
import { BackgroundSegmentBar, CameraSegmentBar } from './SegmentBars'
import { sameRowProps, useTimelineActions, type TrackScale } from './timelineView'
import { followPointer } from './windowDrag'

export interface RowDragState {
  layerId: string
  dy: number
}

function Header({ children, className, onPointerDown }: { children: React.ReactNode; className?: string; onPointerDown?: (e: React.PointerEvent) => void }) {
  return (
    <div
      data-no-scrub
      className={cn('sticky left-0 z-10 flex shrink-0 items-center gap-1.5 border-r border-[var(--border-subtle)] bg-[var(--bg-1)] px-2 text-xs', className)}
      style={{ width: HEADER_WIDTH }}
      onPointerDown={onPointerDown}
    >
      {children}
    </div>
  )
}

/** What a bar needs beyond its layer: the scale and the project it belongs to. */
interface BarContext extends TrackScale {
  projectId: string
  fps: number
}

export interface LayerRowProps extends BarContext {
  layer: Layer
  nested: boolean
  selected: boolean
  attachTarget: boolean
  /** Vertical offset while this row's header is dragged, else null. */
  dragDy: number | null
  onHeaderPointerDown(e: React.PointerEvent, layer: Layer): void
}

export const LayerRow = memo(function LayerRow(props: LayerRowProps) {
  const { layer, nested, selected, dragDy } = props
  const height = layerRowHeight(layer)
  const collapsedStrip = layer.collapsed && layer.type !== 'device'
  const dragged = dragDy !== null
  return (
    <div
      data-layer-row={layer.id}
      className={cn(
        'relative flex border-b border-[var(--border-subtle)]',
        layer.type === 'device' && 'bg-[var(--bg-1)]/60',
        nested && 'bg-[var(--bg-2)]/30',
        props.attachTarget && 'ring-2 ring-inset ring-blue-500',
        dragged ? 'z-[25] opacity-85' : 'transition-opacity duration-[120ms]',
      )}
      style={{ height, transform: dragged ? `translateY(${dragDy}px)` : undefined }}
    >
      <LayerRowHeader layer={layer} nested={nested} selected={selected} onHeaderPointerDown={props.onHeaderPointerDown} />
      <div className="relative shrink-0" style={{ width: props.trackWidth }}>
        <LayerBar
          layer={layer}
          selected={selected}
          rowHeight={height}
          collapsed={collapsedStrip}
          pxPerFrame={props.pxPerFrame}
          projectDuration={props.projectDuration}
          projectId={props.projectId}
          fps={props.fps}
        />
        {layer.type === 'device' ? <AddEffectButton device={layer} /> : null}
      </div>
      {collapsedStrip ? null : <RowGrip layerId={layer.id} startHeight={expandedRowHeight(layer)} />}
    </div>
  )
})

interface LayerRowHeaderProps {
  layer: Layer
  nested: boolean
  selected: boolean
  onHeaderPointerDown(e: React.PointerEvent, layer: Layer): void
}

/** The header draws the layer's name and flags, never its timing: a bar dragged leaves it alone. */
const sameHeader = (a: LayerRowHeaderProps, b: LayerRowHeaderProps) =>
  a.nested === b.nested &&
  a.selected === b.selected &&
  a.onHeaderPointerDown === b.onHeaderPointerDown &&
  (a.layer === b.layer ||
    (a.layer.id === b.layer.id &&
      a.layer.type === b.layer.type &&
      a.layer.name === b.layer.name &&
      a.layer.locked === b.layer.locked &&
      a.layer.collapsed === b.layer.collapsed &&
      (a.layer.type !== 'device' || b.layer.type !== 'device' || a.layer.cameraSegments.length === b.layer.cameraSegments.length)))

const LayerRowHeader = memo(function LayerRowHeader({ layer, nested, selected, onHeaderPointerDown }: LayerRowHeaderProps) {
  return (
    <Header
      className={cn('cursor-grab', selected ? 'bg-[var(--k-secondary-soft)] text-[var(--text-1)]' : 'text-[var(--text-2)] hover:bg-[var(--bg-2)]', nested && 'pl-5')}
      onPointerDown={(e) => onHeaderPointerDown(e, layer)}
    >
      {nested ? <span className="text-[var(--text-3)]">↳</span> : null}
      <Tooltip content={layer.collapsed ? 'Expand row' : 'Collapse row'}>
        <button
          type="button"
          data-no-reorder
          aria-label={layer.collapsed ? 'Expand row' : 'Collapse row'}
          className="rounded p-0.5 text-[var(--text-3)] hover:text-[var(--text-1)]"
          onClick={() => useProjectStore.getState().updateLayer(layer.id, { collapsed: !layer.collapsed })}
        >
          {layer.collapsed ? <ChevronRight className="size-3.5" /> : <ChevronDown className="size-3.5" />}
        </button>
      </Tooltip>
      <span className={cn('size-2 shrink-0 rounded-full', layerDotClass(layer.type))} />
      <span className="flex min-w-0 flex-col">
        <span className="truncate">
          {layer.locked ? '🔒 ' : ''}
          {layer.name}
        </span>
        {layer.type === 'device' ? <span className="text-[10px] text-[var(--text-3)]">{layer.cameraSegments.length} effects</span> : null}
      </span>
    </Header>
  )
}, sameHeader)

function AddEffectButton({ device }: { device: DeviceLayer }) {
  const actions = useTimelineActions()
  return (
    <Tooltip content="Add effect at playhead">
      <button
        type="button"
        data-no-scrub
        className="sticky right-2 top-1 ml-auto flex h-5 items-center gap-0.5 rounded bg-[var(--bg-3)] px-1.5 text-[10px] text-[var(--text-2)] hover:text-[var(--text-1)]"
        style={{ position: 'absolute', right: 8 }}
        onPointerDown={(e) => e.stopPropagation()}
        onClick={() => {
          const id = useProjectStore.getState().addBlankCameraSegment(device.id, actions.currentFrame() - device.startFrame)
          if (id) actions.selectCameraSegmentBar(device.id, id)
        }}
      >
        <Plus className="size-3" />
        Effect
      </button>
    </Tooltip>
  )
}

const RowGrip = memo(function RowGrip({ layerId, startHeight }: { layerId: string; startHeight: number }) {
  return (
    <Tooltip content="Drag to resize row">
      <div
        data-no-scrub
        role="separator"
        aria-label="Drag to resize row"
        className="absolute inset-x-0 bottom-0 z-20 h-1 cursor-ns-resize hover:bg-[var(--k-primary)]"
        onPointerDown={(e) => {
          e.preventDefault()
          e.stopPropagation()
          const startY = e.clientY
          followPointer((m) => useProjectStore.getState().updateLayer(layerId, { rowHeight: draggedRowHeight(startHeight, m.clientY - startY) }))
        }}
      />
    </Tooltip>
  )
})

export interface DeviceVideoLaneProps extends BarContext {
  videos: Layer[]
  /** The selected layer when it is one of these videos, else null. */
  selectedVideoId: string | null
}

export const DeviceVideoLane = memo(function DeviceVideoLane({ videos, selectedVideoId, ...bar }: DeviceVideoLaneProps) {
  return (
    <div className={cn('relative flex border-b border-[var(--border-subtle)] bg-[var(--bg-2)]/30', selectedVideoId && 'ring-1 ring-inset ring-pink-500')} style={{ height: DEFAULT_ROW_HEIGHT }}>
      <Header className="pl-5 text-[var(--text-2)]">
        <span className="text-[var(--text-3)]">↳</span>
        <span className="size-1.5 rounded-full bg-pink-500" />
        <span>Videos · {videos.length}</span>
      </Header>
      <div className="relative shrink-0" style={{ width: bar.trackWidth }}>
        {videos.map((v) => (
          <LayerBar key={v.id} layer={v} selected={v.id === selectedVideoId} rowHeight={DEFAULT_ROW_HEIGHT} pxPerFrame={bar.pxPerFrame} projectDuration={bar.projectDuration} projectId={bar.projectId} fps={bar.fps} />
        ))}
      </div>
    </div>
  )
}, sameRowProps)

export interface CameraSegmentLaneProps {
  device: DeviceLayer
  segments: CameraSegment[]
  laneIndex: number
  laneCount: number
  /** The selected camera segment when it lies in this lane, else null. */
  selectedSegmentId: string | null
  pxPerFrame: number
  trackWidth: number
}

export const CameraSegmentLane = memo(function CameraSegmentLane(props: CameraSegmentLaneProps) {
  const { device, segments, selectedSegmentId } = props
  const only = segments.length === 1 ? segments[0] : null
  return (
    <div className={cn('relative flex border-b border-[var(--border-subtle)] bg-[var(--bg-2)]/40', selectedSegmentId && 'ring-1 ring-inset ring-[var(--k-secondary)]')} style={{ height: SEGMENT_LANE_HEIGHT }}>
      <Header className="pl-5 text-[var(--text-2)]">
        <span className="text-[var(--text-3)]">↳</span>
        {only ? <span className={cn('size-1.5 rounded-full', only.category === 'tilt' ? 'bg-sky-300' : only.category === 'closeup' ? 'bg-fuchsia-300' : 'bg-amber-300')} /> : null}
        <span className="truncate">{segmentLaneTitle(props)}</span>
      </Header>
      <div className="relative shrink-0" style={{ width: props.trackWidth }}>
        {segments.map((s) => (
          <CameraSegmentBar key={s.id} device={device} segment={s} selected={s.id === selectedSegmentId} pxPerFrame={props.pxPerFrame} />
        ))}
      </div>
    </div>
  )
}, sameRowProps)

export interface BackgroundSegmentLaneProps extends TrackScale {
  segments: BackgroundSegment[]
  laneIndex: number
  laneCount: number
  /** The selected background segment when it lies in this lane, else null. */
  selectedBgSegmentId: string | null
}

export const BackgroundSegmentLane = memo(function BackgroundSegmentLane(props: BackgroundSegmentLaneProps) {
  const { segments, selectedBgSegmentId } = props
  return (
    <div
      className={cn('relative flex border-b border-[var(--border-subtle)]', selectedBgSegmentId && 'ring-1 ring-inset ring-[var(--k-secondary)]')}
      style={{ height: SEGMENT_LANE_HEIGHT, background: 'color-mix(in oklab, var(--track-bg) 8%, transparent)' }}
    >
      <Header className="text-[var(--text-2)]">
        <span className="size-1.5 rounded-full bg-[var(--track-bg)]" />
        <span className="truncate">{backgroundLaneTitle(props)}</span>
      </Header>
      <div className="relative shrink-0" style={{ width: props.trackWidth }}>
        {segments.map((s) => (
          <BackgroundSegmentBar key={s.id} segment={s} selected={s.id === selectedBgSegmentId} pxPerFrame={props.pxPerFrame} projectDuration={props.projectDuration} />
        ))}
      </div>
    </div>
  )
}, sameRowProps)
