import { MapPin, Trash2 } from 'lucide-react'
import type { BackgroundSegment, Project } from '@/model/project'
import type { BackgroundPreset } from '@/model/presets/backgrounds'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import { round } from '@/model/math'
import { useProjectStore } from '@/store/useProjectStore'
import { presetBackground, RampBar, useEditorPanel, useSessionActions } from '@/editor/session'
import { SliderField } from '@/ui'
import { InspectorBox } from '../fields/InspectorSection'
import { secondsText } from '../format'
import { backgroundSegmentRanges } from './effectLogic'
import { EasingField } from '../fields/EasingField'


/** A timed change of the background: when, how it ramps, and what it shows. */
export function BackgroundSegmentInspector({ segment: g, project }: { segment: BackgroundSegment; project: Project }) {
  const updateBackgroundSegment = useProjectStore((s) => s.updateBackgroundSegment)
  const removeBackgroundSegment = useProjectStore((s) => s.removeBackgroundSegment)
  const { seek, selectBgSegment } = useSessionActions()
  const BackgroundPresetPicker = useEditorPanel('BackgroundPresetPicker')
  const fps = project.fps
  const ranges = backgroundSegmentRanges(g, project.durationInFrames)
  const patch = (p: Partial<BackgroundSegment>) => updateBackgroundSegment(g.id, p)
  const frames = (frameCount: number) => secondsText(frameCount, fps)

  const pick = async (preset: BackgroundPreset) => {
    const background = await presetBackground(preset, project)
    if (background) patch({ background, label: preset.name })
  }

  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-col gap-3 rounded-lg border border-l-4 border-[var(--border-subtle)] border-l-[var(--track-bg)] bg-[var(--bg-2)] p-3">
        <header className="flex items-start gap-2">
          <button type="button" title="Seek to start" onClick={() => seek(g.startFrame)} className="flex min-w-0 flex-1 items-start gap-2 text-left">
            <MapPin aria-hidden className="mt-0.5 size-3.5 shrink-0 text-[var(--track-bg)]" />
            <span className="flex min-w-0 flex-col">
              <span className="truncate text-[12px] font-semibold text-[var(--text-1)]">{g.label || 'Background'}</span>
              <span className="text-[11px] text-[var(--text-3)]">background · {g.background.kind}</span>
            </span>
          </button>
          <button
            type="button"
            title="Delete segment"
            aria-label="Delete segment"
            onClick={() => {
              removeBackgroundSegment(g.id)
              selectBgSegment(null)
            }}
            className="rounded p-1 text-[var(--text-3)] hover:bg-[var(--bg-3)] hover:text-[var(--k-danger)]"
          >
            <Trash2 className="size-3.5" />
          </button>
        </header>
        <div aria-label="Segment background" className="h-20 rounded-md border border-[var(--border-subtle)]" style={{ background: backgroundToCss(g.background) }} />
        <SliderField label="Start" value={g.startFrame} min={ranges.start.min} max={ranges.start.max} step={1} display={frames(g.startFrame)} unitFactor={fps} onChange={(v) => patch({ startFrame: round(v) })} />
        <SliderField
          label="Length"
          value={g.durationInFrames}
          min={ranges.length.min}
          max={ranges.length.max}
          step={1}
          display={frames(g.durationInFrames)}
          unitFactor={fps}
          onChange={(v) => patch({ durationInFrames: round(v) })}
        />
        <InspectorBox title="Timing">
          <SliderField label="Ramp in" value={g.rampInFrames} min={ranges.ramp.min} max={ranges.ramp.max} step={1} display={frames(g.rampInFrames)} unitFactor={fps} onChange={(v) => patch({ rampInFrames: round(v) })} />
          <SliderField label="Ramp out" value={g.rampOutFrames} min={ranges.ramp.min} max={ranges.ramp.max} step={1} display={frames(g.rampOutFrames)} unitFactor={fps} onChange={(v) => patch({ rampOutFrames: round(v) })} />
          <EasingField prefix="ease · " value={g.easing} onChange={(easing) => patch({ easing })} />
          <RampBar rampIn={g.rampInFrames} rampOut={g.rampOutFrames} length={g.durationInFrames} color="var(--track-bg)" />
        </InspectorBox>
      </div>
      <BackgroundPresetPicker title="Replace background" subtitle="Pick a new look for this moment" onPick={(p) => void pick(p)} />
    </div>
  )
}
