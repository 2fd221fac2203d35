import type { LayerAnimation, TextAnimationId } from '@/model/project'
import { round } from '@/model/math'
import { TEXT_ANIMATIONS, TEXT_ANIMATION_FAMILIES, type TextAnimationFamilyId } from '@/composition/text/textAnimations'
import { SliderField, cn } from '@/ui'
import { secondsText } from '../format'
import { effectForTab, openTextTab, textAnimationDurationMax, textAnimationName } from './textInspectorLogic'
import { EasingField } from '../fields/EasingField'

export interface TextAnimationEditorProps {
  label: string
  animation: LayerAnimation<TextAnimationId>
  fps: number
  /** The layer's length in frames. */
  limit: number
  onChange(animation: LayerAnimation<TextAnimationId>): void
  activeFamily: string | undefined
  onFamilyChange(family: TextAnimationFamilyId): void
}


/** A text's intro or outro: family tabs, the family's effects, duration and easing. */
export function TextAnimationEditor({ label, animation, fps, limit, onChange, activeFamily, onFamilyChange }: TextAnimationEditorProps) {
  const tab = openTextTab(activeFamily, animation.effect)
  const effects = TEXT_ANIMATIONS.filter((a) => a.family === tab)
  const chooseTab = (family: TextAnimationFamilyId) => {
    onFamilyChange(family)
    const effect = effectForTab(family, animation.effect)
    if (effect !== animation.effect) onChange({ ...animation, effect })
  }
  return (
    <section aria-label={label} className="flex flex-col gap-2.5 rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-2)] p-3">
      <header className="flex items-center justify-between">
        <h4 className="text-[12px] font-semibold text-[var(--text-1)]">{label}</h4>
        <span className="rounded-full bg-[var(--bg-3)] px-2 py-0.5 text-[10px] font-medium text-[var(--text-2)]">{textAnimationName(animation.effect)}</span>
      </header>
      <div role="tablist" aria-label={`${label} family`} className="flex gap-3 border-b border-[var(--border-subtle)]">
        {TEXT_ANIMATION_FAMILIES.map((f) => (
          <button
            key={f.id}
            type="button"
            role="tab"
            aria-selected={f.id === tab}
            title={f.hint}
            onClick={() => chooseTab(f.id)}
            className={cn(
              '-mb-px border-b-2 pb-1 text-[10px] font-semibold tracking-wider uppercase',
              f.id === tab ? 'border-[var(--k-primary)] text-[var(--text-1)]' : 'border-transparent text-[var(--text-3)] hover:text-[var(--text-2)]',
            )}
          >
            {f.name}
          </button>
        ))}
      </div>
      <div role="tabpanel" className="grid grid-cols-2 gap-1">
        {effects.map((a) => (
          <button
            key={a.id}
            type="button"
            title={a.description}
            aria-pressed={a.id === animation.effect}
            onClick={() => onChange({ ...animation, effect: a.id })}
            className={cn(
              'h-7 truncate rounded-md border px-2 text-left text-[11px] font-medium',
              a.id === animation.effect
                ? 'border-[var(--k-primary)] bg-[var(--k-primary-soft)] text-[var(--text-1)]'
                : 'border-[var(--border-subtle)] text-[var(--text-2)] hover:bg-[var(--bg-3)]',
            )}
          >
            {a.name}
          </button>
        ))}
      </div>
      <SliderField
        label="Duration"
        value={animation.durationInFrames}
        min={0}
        max={textAnimationDurationMax(limit, fps)}
        step={1}
        display={secondsText(animation.durationInFrames, fps)}
        unitFactor={fps}
        onChange={(v) => onChange({ ...animation, durationInFrames: round(v) })}
      />
      <EasingField value={animation.easing} onChange={(easing) => onChange({ ...animation, easing })} />
    </section>
  )
}
