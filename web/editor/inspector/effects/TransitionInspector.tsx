import type { Layer, TransitionDirection, TransitionLayer } from '@/model/project'
import { SliderField } from '@/ui'
import { ColorField } from '../fields/ColorField'
import { Segmented } from '../fields/Segmented'
import { secondsText } from '../format'
import { transitionDirectionPatch, transitionDuration, transitionDurationRange } from './effectLogic'
import { EasingField } from '../fields/EasingField'

const DIRECTIONS = [
  { value: 'in', label: 'Fade in' },
  { value: 'out', label: 'Fade out' },
] as const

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
      <EasingField value={layer.easing} onChange={(easing) => onPatch({ easing })} />
    </div>
  )
}
