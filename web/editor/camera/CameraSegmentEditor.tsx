import type { ReactNode } from 'react'
import { MapPin, Trash2 } from 'lucide-react'
import { SliderField } from '@/ui/SliderField'
import { cn } from '@/ui'
import { round } from '@/model/math'
import type { CameraSegment, DeviceLayer, EasingName } from '@/model/types'
import { useProjectStore } from '@/store/useProjectStore'
import { EASING_OPTIONS, RampBar, useSessionActions } from '@/editor/session'
import { CATEGORY_COLORS, formatSeconds, formatZoom, segmentRanges, segmentSubline } from './cameraTools'
import { FocusPicker } from './FocusPicker'
import { NumericFocusFields } from './NumericFocusFields'
import { SegmentParallaxChoice } from './SegmentParallaxChoice'
import { SnapFocusGrid } from './SnapFocusGrid'

// sliders sharing a row get a narrower value box so that three fit a narrow inspector
const ROW_FIELD = 'min-w-0 flex-1 [&_label]:whitespace-nowrap [&_input:not([type=range])]:w-11'

function Box({ title, children }: { title: string; children: ReactNode }) {
  return (
    <fieldset className="flex flex-col gap-2 rounded-md border border-[var(--border-subtle)] bg-[var(--bg-2)] p-2">
      <legend className="px-1 text-[10px] font-medium uppercase tracking-wide text-[var(--text-3)]">{title}</legend>
      {children}
    </fieldset>
  )
}

export interface CameraSegmentEditorProps {
  device: DeviceLayer
  segment: CameraSegment
  fps: number
}

/** Every setting of one camera segment of a device. */
export function CameraSegmentEditor({ device, segment: s, fps }: CameraSegmentEditorProps) {
  const { seek, selectCameraSegment: selectSegment } = useSessionActions()
  const update = (patch: Partial<CameraSegment>) => useProjectStore.getState().updateCameraSegment(device.id, s.id, patch)
  const category = s.category ?? 'zoom'
  const colors = CATEGORY_COLORS[category]
  const ranges = segmentRanges(s, device.durationInFrames)
  const seconds = (frames: number) => formatSeconds(frames, fps)
  // frame counts are shown and typed in seconds
  const framesField = (
    label: string,
    field: 'startFrame' | 'durationInFrames' | 'rampInFrames' | 'rampOutFrames',
    range: { min: number; max: number },
    className?: string,
  ) => (
    <SliderField
      className={className}
      label={label}
      value={s[field]}
      min={range.min}
      max={range.max}
      step={1}
      display={seconds(s[field])}
      unitFactor={fps}
      onChange={(v) => update({ [field]: round(v) })}
    />
  )
  const degrees = (value: number | undefined) => `${value ?? 0}°`
  const tilt = (label: string, field: 'tiltX' | 'tiltY' | 'tiltZ', limit: number) => (
    <SliderField
      className={ROW_FIELD}
      label={label}
      value={s[field] ?? 0}
      min={-limit}
      max={limit}
      step={1}
      display={degrees(s[field])}
      unitFactor={1}
      onChange={(v) => update({ [field]: round(v) })}
    />
  )

  return (
    <section aria-label="Camera segment" className={cn('flex flex-col gap-3 rounded-lg border border-l-4 border-[var(--border-subtle)] bg-[var(--bg-2)] p-3', colors.border)}>
      <header className="flex items-center gap-2">
        <button
          type="button"
          title="Seek to start"
          onClick={() => seek(device.startFrame + s.startFrame)}
          className="flex min-w-0 flex-1 items-center gap-2 rounded-md text-left hover:bg-[var(--bg-3)]"
        >
          <span className={cn('flex size-7 shrink-0 items-center justify-center rounded-md', colors.badge)}>
            <MapPin aria-hidden className="size-3.5" />
          </span>
          <span className="flex min-w-0 flex-col">
            <span className="truncate text-[12px] font-semibold text-[var(--text-1)]">{s.label || 'Segment'}</span>
            <span className="truncate text-[11px] tabular-nums text-[var(--text-3)]">{segmentSubline(s)}</span>
          </span>
        </button>
        <button
          type="button"
          title="Delete segment (Del)"
          aria-label="Delete segment"
          onClick={() => {
            useProjectStore.getState().removeCameraSegment(device.id, s.id)
            selectSegment(null)
          }}
          className="rounded-md p-1.5 text-[var(--text-3)] hover:bg-[var(--bg-3)] hover:text-[var(--k-danger)]"
        >
          <Trash2 className="size-3.5" />
        </button>
      </header>

      <div className="flex gap-3">
        <div className="flex shrink-0 flex-col gap-2">
          <FocusPicker mockup={device.mockup} focusX={s.focusX} focusY={s.focusY} onChange={(focus) => update({ ...focus, label: 'Custom' })} />
          <SnapFocusGrid focusX={s.focusX} focusY={s.focusY} onSnap={(point) => update(point)} />
        </div>
        <div className="flex min-w-0 flex-1 flex-col gap-3">
          {category === 'tilt' ? null : (
            <SliderField label="Zoom" value={s.zoom} min={0.5} max={3} step={0.05} display={formatZoom(s.zoom)} unitFactor={1} onChange={(zoom) => update({ zoom })} />
          )}
          {framesField('Start', 'startFrame', ranges.start)}
          {framesField('Length', 'durationInFrames', ranges.length)}
        </div>
      </div>

      <Box title="3D rotation">
        <div className="flex gap-2">
          {tilt('Tilt X', 'tiltX', 60)}
          {tilt('Tilt Y', 'tiltY', 60)}
          {tilt('Spin Z', 'tiltZ', 180)}
        </div>
      </Box>

      <Box title="Timing">
        <div className="flex gap-2">
          {framesField('Ramp in', 'rampInFrames', ranges.ramp, ROW_FIELD)}
          {framesField('Ramp out', 'rampOutFrames', ranges.ramp, ROW_FIELD)}
        </div>
        <select
          aria-label="Easing"
          value={s.easing}
          onChange={(e) => update({ easing: e.target.value as EasingName })}
          className="h-7 rounded-md border border-[var(--border-subtle)] bg-[var(--bg-3)] pl-2 pr-6 text-[12px] text-[var(--text-1)] outline-none focus:ring-1 focus:ring-[var(--k-primary)]"
        >
          {EASING_OPTIONS.map((name) => (
            <option key={name} value={name}>
              ease · {name}
            </option>
          ))}
        </select>
        <RampBar rampIn={s.rampInFrames} rampOut={s.rampOutFrames} length={s.durationInFrames} />
      </Box>

      <SegmentParallaxChoice parallax={s.parallax} deviceParallax={device.parallax ?? true} onChange={(parallax) => update({ parallax })} />

      <NumericFocusFields focusX={s.focusX} focusY={s.focusY} onChange={(patch) => update({ ...patch, label: 'Custom' })} />
    </section>
  )
}
