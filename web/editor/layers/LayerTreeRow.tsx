import { memo, useState, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react'
import {
  ChevronDown, ChevronRight, Circle, Copy, Droplets, Eye, EyeOff, Film, GripVertical, Image as ImageIcon, Lock, Music, Smartphone, Sparkles, Square,
  SunMedium, Trash2, Type, Unlock, VolumeX,
} from 'lucide-react'
import { cn } from '@/ui'
import type { BackgroundSegment, CameraCategoryId, Layer, LayerType, ShapeKind } from '@/model/project'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import { cameraCategoryColor, INDENT_PX, layerTypeColor } from './layerRowStyle'

const rowClass = 'group flex h-7 items-center gap-1.5 rounded-md pr-1 text-[12px] text-[var(--text-2)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]'
const iconButton = 'flex size-5 shrink-0 items-center justify-center rounded text-[var(--text-3)] hover:bg-[var(--bg-4)] hover:text-[var(--text-1)] [&_svg]:size-3.5'
const onHover = 'opacity-0 group-hover:opacity-100 focus-visible:opacity-100'

export function RowButton({ label, onClick, className, disabled, children }: { label: string; onClick(): void; className?: string; disabled?: boolean; children: ReactNode }) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      disabled={disabled}
      className={cn(iconButton, className, disabled && 'cursor-not-allowed opacity-30')}
      onClick={(e) => {
        e.stopPropagation()
        onClick()
      }}
    >
      {children}
    </button>
  )
}

function Toggle({ expanded, onToggle }: { expanded: boolean; onToggle(): void }) {
  return (
    <RowButton label={expanded ? 'Collapse' : 'Expand'} onClick={onToggle}>
      {expanded ? <ChevronDown /> : <ChevronRight />}
    </RowButton>
  )
}

function LayerIcon({ type, shape }: { type: LayerType; shape: ShapeKind | undefined }) {
  switch (type) {
    case 'video':
    case 'screen-recording':
      return <Film />
    case 'text':
      return <Type />
    case 'audio':
      return <Music />
    case 'transition':
      return <SunMedium />
    case 'shape':
      return shape === 'ellipse' ? <Circle /> : <Square />
    case 'blur':
      return <Droplets />
    case 'lottie':
      return <Sparkles />
    case 'device':
      return <Smartphone />
    default:
      return <ImageIcon />
  }
}

const Dot = ({ color }: { color: string }) => <span aria-hidden className="size-2 shrink-0 rounded-full" style={{ background: color }} />
const capitalised = (s: string) => s.charAt(0).toUpperCase() + s.slice(1)

/**
 * What the rows do, as callbacks that never change: a row re-renders only when what it draws
 * changes, never because the panel rendered again.
 */
export interface LayerTreeActions {
  toggle(id: string): void
  selectBackground(): void
  selectBgSegment(id: string): void
  deleteBgSegment(id: string): void
  selectCameraSegment(deviceId: string, id: string): void
  deleteCameraSegment(deviceId: string, id: string): void
  selectLayer(id: string): void
  renameLayer(id: string, name: string): void
  patchLayer(id: string, patch: Partial<Layer>): void
  duplicateLayer(id: string): void
  removeLayer(id: string): void
  startDrag(id: string, event: ReactPointerEvent): void
}

const selectedClass = 'bg-[var(--k-primary-soft)] text-[var(--text-1)]'

export const BackgroundRow = memo(function BackgroundRow(p: { id: string; selected: boolean; expandable: boolean; expanded: boolean; segmentCount: number; actions: LayerTreeActions }) {
  return (
    <div role="treeitem" aria-selected={p.selected} className={cn(rowClass, p.selected && selectedClass)} style={{ paddingLeft: 4 }} onClick={p.actions.selectBackground}>
      {p.expandable ? <Toggle expanded={p.expanded} onToggle={() => p.actions.toggle(p.id)} /> : <span className="w-5" />}
      <Dot color="var(--track-bg)" />
      <ImageIcon className="size-3.5 shrink-0" />
      <span className="truncate">Background</span>
      {p.segmentCount > 0 ? <span className="ml-auto pr-1 text-[10px] text-[var(--text-3)]">{p.segmentCount}</span> : null}
    </div>
  )
})

export const BackgroundSegmentRow = memo(function BackgroundSegmentRow(p: { id: string; depth: number; segment: BackgroundSegment; selected: boolean; actions: LayerTreeActions }) {
  const { segment } = p
  return (
    <div role="treeitem" aria-selected={p.selected} className={cn(rowClass, p.selected && selectedClass)} style={{ paddingLeft: 4 + p.depth * INDENT_PX }} onClick={() => p.actions.selectBgSegment(p.id)}>
      <span className="text-[var(--text-3)]">↳</span>
      <span aria-hidden className="size-3 shrink-0 rounded-sm border border-[var(--border-default)]" style={{ background: backgroundToCss(segment.background) }} />
      <span className="truncate">
        {segment.label || 'Segment'} · {segment.background.kind}
      </span>
      <RowButton label="Delete segment" className={cn('ml-auto', onHover)} onClick={() => p.actions.deleteBgSegment(p.id)}>
        <Trash2 />
      </RowButton>
    </div>
  )
})

export const CameraSegmentRow = memo(function CameraSegmentRow(p: {
  id: string
  deviceId: string
  depth: number
  label: string | undefined
  category: CameraCategoryId | undefined
  selected: boolean
  actions: LayerTreeActions
}) {
  const color = cameraCategoryColor(p.category)
  const category = p.category ?? 'zoom'
  return (
    <div
      role="treeitem"
      aria-selected={p.selected}
      className={cn(rowClass, p.selected && 'text-[var(--text-1)]')}
      style={{ paddingLeft: 4 + p.depth * INDENT_PX, background: p.selected ? `${color}26` : undefined }}
      onClick={() => p.actions.selectCameraSegment(p.deviceId, p.id)}
    >
      <span className="text-[var(--text-3)]">↳</span>
      <Dot color={color} />
      <span className="truncate">
        {p.label || capitalised(category)} · {category}
      </span>
      <RowButton label="Delete segment" className={cn('ml-auto', onHover)} onClick={() => p.actions.deleteCameraSegment(p.deviceId, p.id)}>
        <Trash2 />
      </RowButton>
    </div>
  )
})

/** The parts of a layer its row draws; a change elsewhere in the layer (its timing) leaves the row alone. */
export interface LayerRowLook {
  id: string
  name: string
  type: LayerType
  shape: ShapeKind | undefined
  muted: boolean
  locked: boolean
  hidden: boolean
}

export const layerRowLook = (layer: Layer): LayerRowLook => ({
  id: layer.id,
  name: layer.name,
  type: layer.type,
  shape: layer.type === 'shape' ? layer.shape : undefined,
  muted: layer.type === 'audio' && layer.volume === 0,
  locked: !!layer.locked,
  hidden: !!layer.hidden,
})

export interface LayerRowProps extends LayerRowLook {
  depth: number
  expandable: boolean
  expanded: boolean
  selected: boolean
  /** Left out by the filter: drawn faint. */
  dimmed: boolean
  dragging: boolean
  attachTarget: boolean
  actions: LayerTreeActions
}

export const LayerRow = memo(function LayerRow(p: LayerRowProps) {
  const { id, name, locked, hidden, actions } = p
  const [editing, setEditing] = useState<string | null>(null)
  const commit = () => {
    const next = editing?.trim()
    if (next && next !== name) actions.renameLayer(id, next)
    setEditing(null)
  }
  const opacity = p.dragging ? 0.4 : hidden ? 0.5 : p.dimmed ? 0.3 : 1
  return (
    <div
      role="treeitem"
      aria-selected={p.selected}
      aria-label={name}
      data-root-layer={p.depth === 0 ? id : undefined}
      data-device={p.type === 'device' ? id : undefined}
      className={cn(rowClass, p.selected && selectedClass, p.attachTarget && 'bg-[var(--k-primary)]/30 ring-1 ring-[var(--k-primary)]')}
      style={{ paddingLeft: 4 + p.depth * INDENT_PX, opacity }}
    >
      {p.expandable ? <Toggle expanded={p.expanded} onToggle={() => actions.toggle(id)} /> : <span className="w-5 shrink-0" />}
      {p.depth === 0 ? (
        <span title="Drag to reorder" aria-label="Drag to reorder" className="flex shrink-0 cursor-grab touch-none text-[var(--text-3)] [&_svg]:size-3.5" onPointerDown={(e) => actions.startDrag(id, e)}>
          <GripVertical />
        </span>
      ) : null}
      <Dot color={layerTypeColor(p.type)} />
      <span className="shrink-0 [&_svg]:size-3.5">
        <LayerIcon type={p.type} shape={p.shape} />
      </span>
      {editing !== null ? (
        <input
          autoFocus
          aria-label="Layer name"
          value={editing}
          onChange={(e) => setEditing(e.target.value)}
          onBlur={commit}
          onKeyDown={(e) => {
            if (e.key === 'Enter') commit()
            if (e.key === 'Escape') setEditing(null)
            e.stopPropagation()
          }}
          className="h-5 min-w-0 flex-1 rounded border border-[var(--k-primary)] bg-[var(--bg-0)] px-1 text-[12px] text-[var(--text-1)] outline-none"
        />
      ) : (
        <span title="Double-click to rename" className="min-w-0 flex-1 cursor-default truncate" onClick={() => actions.selectLayer(id)} onDoubleClick={() => setEditing(name)}>
          {name}
        </span>
      )}
      {p.muted ? <VolumeX aria-label="Muted" className="size-3.5 shrink-0 text-[var(--text-3)]" /> : null}
      <div className="ml-auto flex shrink-0 items-center">
        <RowButton label={locked ? 'Unlock layer' : 'Lock layer'} className={locked ? 'text-[var(--k-warning)]' : onHover} onClick={() => actions.patchLayer(id, { locked: !locked })}>
          {locked ? <Lock /> : <Unlock />}
        </RowButton>
        <RowButton label={hidden ? 'Show layer (H)' : 'Hide layer (H)'} className={hidden ? '' : onHover} onClick={() => actions.patchLayer(id, { hidden: !hidden })}>
          {hidden ? <EyeOff /> : <Eye />}
        </RowButton>
        {p.type !== 'device' && !locked ? (
          <RowButton label="Duplicate (Ctrl+D)" className={onHover} onClick={() => actions.duplicateLayer(id)}>
            <Copy />
          </RowButton>
        ) : null}
        <RowButton label="Delete layer" disabled={locked} className={locked ? '' : onHover} onClick={() => actions.removeLayer(id)}>
          <Trash2 />
        </RowButton>
      </div>
    </div>
  )
})
