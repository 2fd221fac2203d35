import type { LayerAnimation, LayerAnimationEffect } from '@/model/project'
import { round } from '@/model/math'
import { SliderField } from '@/ui'
import { SelectField } from './fields/SelectField'
import { secondsText } from './format'
import { EFFECT_LABELS, animationDurationMax } from './layerAnimation'
import { EasingField } from './fields/EasingField'

type Animation = LayerAnimation<LayerAnimationEffect>

export interface LayerAnimationEditorProps {
  /** Names the controls ("Intro effect"); the box around the editor carries the visible title. */
  label: string
  animation: Animation
  effects: readonly LayerAnimationEffect[]
  fps: number
  /** The layer's length in frames. */
  limit: number
  onChange(animation: Animation): void
  onCreate(effect: LayerAnimationEffect): void
}


/** An intro or outro of a non-text layer: the effect, and while there is one, its length and easing. */
export function LayerAnimationEditor({ label, animation, effects, fps, limit, onChange, onCreate }: LayerAnimationEditorProps) {
  const chooseEffect = (effect: LayerAnimationEffect) => {
    if (effect !== 'none' && animation.effect === 'none') onCreate(effect)
    else onChange({ ...animation, effect })
  }
  return (
    <div role="group" aria-label={label} className="flex flex-col gap-3">
      <SelectField<LayerAnimationEffect>
        label="Effect"
        value={animation.effect}
        options={effects.map((e) => ({ value: e, label: EFFECT_LABELS[e] }))}
        onChange={chooseEffect}
      />
      {animation.effect !== 'none' ? (
        <>
          <SliderField
            label="Duration"
            value={animation.durationInFrames}
            min={1}
            max={animationDurationMax(limit, fps)}
            step={1}
            display={secondsText(animation.durationInFrames, fps)}
            unitFactor={fps}
            onChange={(v) => onChange({ ...animation, durationInFrames: Math.max(1, round(v)) })}
          />
          <EasingField value={animation.easing} onChange={(easing) => onChange({ ...animation, easing })} />
        </>
      ) : null}
    </div>
  )
}
