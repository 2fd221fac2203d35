import { memo, type ReactNode } from 'react'
import { Trash2 } from 'lucide-react'
import type { BackgroundSegment, CameraSegment, DeviceLayer } from '@/model/project'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import { useProjectStore } from '@/store/useProjectStore'
import { cn } from '@/ui/cn'
import { cameraSegmentClasses } from './colors'
import { segmentMinDuration } from './dragMath'
import { backgroundSegmentSnapTargets, cameraSegmentSnapTargets, type SnapTarget } from './snapping'
import { useTimelineDrag } from './useTimelineDrag'
import { useTimelineActions } from './timelineView'

interface SegmentBarFrameProps {
  pxPerFrame: number
  label: string
  title: string
  start: number
  duration: number
  ramps: { rampInFrames: number; rampOutFrames: number }
  rampShade: string
  bounds: { minStart: number; maxEnd: number }
  snapTargets(): readonly SnapTarget[]
  className: string
  style?: React.CSSProperties
  selected: boolean
  onSelect(): void
  onChange(next: { startFrame: number; durationInFrames: number }): void
  onRemove(): void
  children?: ReactNode
}

/** The moving, trimming and removable bar shared by camera and background segments. */
function SegmentBarFrame(props: SegmentBarFrameProps) {
  const actions = useTimelineActions()
  const { pxPerFrame } = props
  const drag = useTimelineDrag({
    pxPerFrame,
    initialStart: props.start,
    initialDuration: props.duration,
    bounds: props.bounds,
    minDuration: segmentMinDuration(props.ramps),
    snapTargets: props.snapTargets,
    onChange: props.onChange,
    onSnapHint: actions.setSnapHint,
  })
  const total = Math.max(1, props.duration)
  const grip = (mode: 'resize-start' | 'resize-end', side: string) => (
    <span
      aria-hidden
      className={cn('absolute inset-y-0 w-1.5 cursor-ew-resize bg-white/20', side)}
      onPointerDown={(e) => {
        if (e.button !== 0) return
        props.onSelect()
        drag.start(e, mode)
      }}
    />
  )
  return (
    <div
      role="button"
      aria-label={`${props.label} segment`}
      title={props.title}
      className={cn('group absolute top-1 h-[26px] cursor-grab overflow-hidden rounded-md border text-[11px]', props.className)}
      style={{ left: props.start * pxPerFrame, width: props.duration * pxPerFrame, ...props.style }}
      onPointerDown={(e) => {
        if (e.button !== 0) return
        props.onSelect()
        drag.start(e, 'move')
      }}
    >
      <span aria-hidden className="pointer-events-none absolute inset-y-0 left-0" style={{ width: `${(props.ramps.rampInFrames / total) * 100}%`, background: props.rampShade }} />
      <span aria-hidden className="pointer-events-none absolute inset-y-0 right-0" style={{ width: `${(props.ramps.rampOutFrames / total) * 100}%`, background: props.rampShade }} />
      {props.children}
      <button
        type="button"
        aria-label={`Remove ${props.label}`}
        className={cn('absolute right-2 top-1/2 -translate-y-1/2 rounded p-0.5 text-white/80 hover:bg-black/40 hover:text-white', props.selected ? 'block' : 'hidden group-hover:block')}
        onPointerDown={(e) => e.stopPropagation()}
        onClick={props.onRemove}
      >
        <Trash2 className="size-3" />
      </button>
      {grip('resize-start', 'left-0')}
      {grip('resize-end', 'right-0')}
    </div>
  )
}

interface CameraSegmentBarProps {
  device: DeviceLayer
  segment: CameraSegment
  selected: boolean
  pxPerFrame: number
}

/** The device and segment as they are in the store now (the rendered ones may be a move behind). */
function currentSegment(deviceId: string, segmentId: string) {
  const project = useProjectStore.getState().project
  const device = project?.layers.find((l): l is DeviceLayer => l.id === deviceId && l.type === 'device')
  const segment = device?.cameraSegments.find((s) => s.id === segmentId)
  return project && device && segment ? { project, device, segment } : null
}

export const CameraSegmentBar = memo(function CameraSegmentBar({ device, segment, selected, pxPerFrame }: CameraSegmentBarProps) {
  const actions = useTimelineActions()
  const colors = cameraSegmentClasses(segment.category)
  const label = segment.label || 'Segment'
  return (
    <SegmentBarFrame
      pxPerFrame={pxPerFrame}
      label={label}
      title={`${label} · ${segment.category ?? 'zoom'}`}
      start={device.startFrame + segment.startFrame}
      duration={segment.durationInFrames}
      ramps={segment}
      rampShade="rgba(0,0,0,0.3)"
      bounds={{ minStart: device.startFrame, maxEnd: device.startFrame + device.durationInFrames }}
      snapTargets={() => {
        const now = currentSegment(device.id, segment.id)
        return now ? cameraSegmentSnapTargets(now.project, actions.currentFrame(), now.device, now.segment) : []
      }}
      className={selected ? colors.selected : colors.base}
      selected={selected}
      onSelect={() => actions.selectCameraSegmentBar(device.id, segment.id)}
      onChange={(next) => useProjectStore.getState().updateCameraSegment(device.id, segment.id, { startFrame: next.startFrame - device.startFrame, durationInFrames: next.durationInFrames })}
      onRemove={() => {
        useProjectStore.getState().removeCameraSegment(device.id, segment.id)
        if (selected) actions.clearCameraSegment()
      }}
    >
      <span className="pointer-events-none relative flex h-full items-center gap-1.5 truncate px-2">
        <span className={cn('size-1.5 shrink-0 rounded-full', colors.dot)} />
        {label}
      </span>
    </SegmentBarFrame>
  )
})

interface BackgroundSegmentBarProps {
  segment: BackgroundSegment
  selected: boolean
  pxPerFrame: number
  projectDuration: number
}

export const BackgroundSegmentBar = memo(function BackgroundSegmentBar({ segment, selected, pxPerFrame, projectDuration }: BackgroundSegmentBarProps) {
  const actions = useTimelineActions()
  const label = segment.label || 'Background'
  return (
    <SegmentBarFrame
      pxPerFrame={pxPerFrame}
      label={label}
      title={`${label} · ${segment.background.kind}`}
      start={segment.startFrame}
      duration={segment.durationInFrames}
      ramps={segment}
      rampShade="rgba(0,0,0,0.35)"
      bounds={{ minStart: 0, maxEnd: projectDuration }}
      snapTargets={() => {
        const project = useProjectStore.getState().project
        const now = project?.backgroundSegments.find((b) => b.id === segment.id)
        return project && now ? backgroundSegmentSnapTargets(project, actions.currentFrame(), now) : []
      }}
      className={selected ? 'border-[var(--k-secondary)] ring-2 ring-[var(--k-secondary)]/50' : 'border-[color-mix(in_oklab,var(--track-bg)_60%,transparent)] hover:border-[var(--track-bg)]'}
      style={{ background: backgroundToCss(segment.background) }}
      selected={selected}
      onSelect={() => actions.selectBackgroundSegmentBar(segment.id)}
      onChange={(next) => useProjectStore.getState().updateBackgroundSegment(segment.id, next)}
      onRemove={() => {
        useProjectStore.getState().removeBackgroundSegment(segment.id)
        if (selected) actions.clearBackgroundSegment()
      }}
    >
      <span className="pointer-events-none absolute inset-0 flex items-center truncate bg-black/15 px-2 text-white mix-blend-luminosity">{label}</span>
    </SegmentBarFrame>
  )
})
