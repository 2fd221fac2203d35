import { useState, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react'
import {
  ChevronDown, ChevronRight, Circle, Copy, Droplets, Eye, EyeOff, Film, GripVertical, Image as ImageIcon, Lock, Music, Smartphone, Sparkles, Square,
  SunMedium, Trash2, Type, Unlock, VolumeX,
} from 'lucide-react'
import { cn } from '@/ui'
import type { Layer } from '@/model/project'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import type { TreeRow } from './layerTree'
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

function LayerIcon({ layer }: { layer: Layer }) {
  switch (layer.type) {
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
      return layer.shape === 'ellipse' ? <Circle /> : <Square />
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

export interface RowHandlers {
  isExpanded(id: string): boolean
  toggle(id: string): void
  selectedLayerId: string | null
  selectedBgSegmentId: string | null
  selectedCameraSegmentId: string | null
  filter: string
  dimmed(layer: Layer): boolean
  draggingId: string | null
  attachTargetId: string | null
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

export function LayerTreeRow({ row, h }: { row: TreeRow; h: RowHandlers }) {
  const indent = { paddingLeft: 4 + row.depth * INDENT_PX }
  if (row.kind === 'background') {
    const selected = h.selectedLayerId === row.id
    return (
      <div role="treeitem" aria-selected={selected} className={cn(rowClass, selected && 'bg-[var(--k-primary-soft)] text-[var(--text-1)]')} style={indent} onClick={h.selectBackground}>
        {row.expandable ? <Toggle expanded={h.isExpanded(row.id)} onToggle={() => h.toggle(row.id)} /> : <span className="w-5" />}
        <Dot color="var(--track-bg)" />
        <ImageIcon className="size-3.5 shrink-0" />
        <span className="truncate">Background</span>
        {row.segmentCount > 0 ? <span className="ml-auto pr-1 text-[10px] text-[var(--text-3)]">{row.segmentCount}</span> : null}
      </div>
    )
  }
  if (row.kind === 'bg-segment') {
    const selected = h.selectedBgSegmentId === row.id
    const { segment } = row
    return (
      <div role="treeitem" aria-selected={selected} className={cn(rowClass, selected && 'bg-[var(--k-primary-soft)] text-[var(--text-1)]')} style={indent} onClick={() => h.selectBgSegment(row.id)}>
        <span className="text-[var(--text-3)]">↳</span>
        <span aria-hidden className="size-3 shrink-0 rounded-sm border border-[var(--border-default)]" style={{ background: backgroundToCss(segment.background) }} />
        <span className="truncate">
          {segment.label || 'Segment'} · {segment.background.kind}
        </span>
        <RowButton label="Delete segment" className={cn('ml-auto', onHover)} onClick={() => h.deleteBgSegment(row.id)}>
          <Trash2 />
        </RowButton>
      </div>
    )
  }
  if (row.kind === 'camera-segment') {
    const selected = h.selectedCameraSegmentId === row.id
    const color = cameraCategoryColor(row.segment.category)
    const category = row.segment.category ?? 'zoom'
    return (
      <div
        role="treeitem"
        aria-selected={selected}
        className={cn(rowClass, selected && 'text-[var(--text-1)]')}
        style={{ ...indent, background: selected ? `${color}26` : undefined }}
        onClick={() => h.selectCameraSegment(row.device.id, row.id)}
      >
        <span className="text-[var(--text-3)]">↳</span>
        <Dot color={color} />
        <span className="truncate">
          {row.segment.label || capitalised(category)} · {category}
        </span>
        <RowButton label="Delete segment" className={cn('ml-auto', onHover)} onClick={() => h.deleteCameraSegment(row.device.id, row.id)}>
          <Trash2 />
        </RowButton>
      </div>
    )
  }
  return <LayerRow row={row} h={h} />
}

function LayerRow({ row, h }: { row: Extract<TreeRow, { kind: 'layer' }>; h: RowHandlers }) {
  const { layer } = row
  const [editing, setEditing] = useState<string | null>(null)
  const selected = h.selectedLayerId === layer.id
  const locked = !!layer.locked
  const commit = () => {
    const name = editing?.trim()
    if (name && name !== layer.name) h.renameLayer(layer.id, name)
    setEditing(null)
  }
  const opacity = h.draggingId === layer.id ? 0.4 : layer.hidden ? 0.5 : h.dimmed(layer) ? 0.3 : 1
  return (
    <div
      role="treeitem"
      aria-selected={selected}
      aria-label={layer.name}
      data-root-layer={row.depth === 0 ? layer.id : undefined}
      data-device={layer.type === 'device' ? layer.id : undefined}
      className={cn(
        rowClass,
        selected && 'bg-[var(--k-primary-soft)] text-[var(--text-1)]',
        h.attachTargetId === layer.id && 'bg-[var(--k-primary)]/30 ring-1 ring-[var(--k-primary)]',
      )}
      style={{ paddingLeft: 4 + row.depth * INDENT_PX, opacity }}
    >
      {row.expandable ? <Toggle expanded={h.isExpanded(layer.id)} onToggle={() => h.toggle(layer.id)} /> : <span className="w-5 shrink-0" />}
      {row.depth === 0 ? (
        <span title="Drag to reorder" aria-label="Drag to reorder" className="flex shrink-0 cursor-grab touch-none text-[var(--text-3)] [&_svg]:size-3.5" onPointerDown={(e) => h.startDrag(layer.id, e)}>
          <GripVertical />
        </span>
      ) : null}
      <Dot color={layerTypeColor(layer.type)} />
      <span className="shrink-0 [&_svg]:size-3.5">
        <LayerIcon layer={layer} />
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
        <span
          title="Double-click to rename"
          className="min-w-0 flex-1 cursor-default truncate"
          onClick={() => h.selectLayer(layer.id)}
          onDoubleClick={() => setEditing(layer.name)}
        >
          {layer.name}
        </span>
      )}
      {layer.type === 'audio' && layer.volume === 0 ? <VolumeX aria-label="Muted" className="size-3.5 shrink-0 text-[var(--text-3)]" /> : null}
      <div className="ml-auto flex shrink-0 items-center">
        <RowButton label={locked ? 'Unlock layer' : 'Lock layer'} className={locked ? 'text-[var(--k-warning)]' : onHover} onClick={() => h.patchLayer(layer.id, { locked: !locked })}>
          {locked ? <Lock /> : <Unlock />}
        </RowButton>
        <RowButton label={layer.hidden ? 'Show layer (H)' : 'Hide layer (H)'} className={layer.hidden ? '' : onHover} onClick={() => h.patchLayer(layer.id, { hidden: !layer.hidden })}>
          {layer.hidden ? <EyeOff /> : <Eye />}
        </RowButton>
        {layer.type !== 'device' && !locked ? (
          <RowButton label="Duplicate (Ctrl+D)" className={onHover} onClick={() => h.duplicateLayer(layer.id)}>
            <Copy />
          </RowButton>
        ) : null}
        <RowButton label="Delete layer" disabled={locked} className={locked ? '' : onHover} onClick={() => h.removeLayer(layer.id)}>
          <Trash2 />
        </RowButton>
      </div>
    </div>
  )
}
