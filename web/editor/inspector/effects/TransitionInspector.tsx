import type { EasingName, Layer, TransitionDirection, TransitionLayer } from '@/model/project'
import { EASING_OPTIONS } from '@/model/easingOptions'
import { SliderField } from '@/ui'
import { ColorField } from '../fields/ColorField'
import { Segmented } from '../fields/Segmented'
import { SelectField } from '../fields/SelectField'
import { secondsText } from '../format'
import { transitionDirectionPatch, transitionDuration, transitionDurationRange } from './effectLogic'

const DIRECTIONS = [
  { value: 'in', label: 'Fade in' },
  { value: 'out', label: 'Fade out' },
] as const
const EASING_CHOICES = EASING_OPTIONS.map((e) => ({ value: e, label: e }))

export function TransitionInspector({ layer, fps, onPatch }: { layer: TransitionLayer; fps: number; onPatch(patch: Partial<Layer>): void }) {
  const range = transitionDurationRange(fps)
  return (
    <div className="flex flex-col gap-4">
      <Segmented<TransitionDirection> label="Direction" options={DIRECTIONS} value={layer.direction} onChange={(d) => onPatch(transitionDirectionPatch(d))} />
      <SliderField
        label="Duration"
        value={layer.durationInFrames}
        min={range.min}
        max={range.max}
        step={1}
        display={secondsText(layer.durationInFrames, fps)}
        unitFactor={fps}
        onChange={(v) => onPatch({ durationInFrames: transitionDuration(v) })}
      />
      <ColorField label="Color" value={layer.color} onChange={(color) => onPatch({ color })} />
      <SelectField<EasingName> label="Easing" value={layer.easing} options={EASING_CHOICES} onChange={(easing) => onPatch({ easing })} />
    </div>
  )
}
