import { useId, useRef, useState, type KeyboardEvent } from 'react'
import { cn } from './cn'
import { effectiveMax, typedSliderValue } from './sliderValue'

export interface SliderFieldProps {
  label: string
  /** The stored number. */
  value: number
  min: number
  max: number
  step: number
  /** The text shown for `value` (for example "1.50s" for 90 frames at 60 fps). */
  display: string
  /** Receives the new stored number. */
  onChange(value: number): void
  /** Converts a typed number into stored units (0.01 for a field shown in percent). */
  unitFactor?: number
  className?: string
}

/**
 * A labelled slider with an editable value. The value text commits when it loses the focus (Enter
 * leaves it); Escape puts the shown text back without committing. Keys typed here never reach the
 * editor's shortcuts.
 */
export function SliderField({ label, value, min, max, step, display, onChange, unitFactor, className }: SliderFieldProps) {
  const id = useId()
  const top = effectiveMax(min, max, step)
  const [draft, setDraft] = useState<string | null>(null)
  const cancelled = useRef(false)

  const commit = () => {
    const text = draft
    setDraft(null)
    if (cancelled.current || text === null) {
      cancelled.current = false
      return
    }
    const next = typedSliderValue(text, { value, min, max, step, display, unitFactor })
    if (next !== null && next !== value) onChange(next)
  }

  const onKeyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    e.stopPropagation()
    if (e.key === 'Enter') e.currentTarget.blur()
    if (e.key === 'Escape') {
      cancelled.current = true
      e.currentTarget.blur()
    }
  }

  return (
    <div className={cn('flex flex-col gap-1.5', className)}>
      <div className="flex items-center justify-between gap-2">
        <label htmlFor={id} className="text-[11px] font-medium text-[var(--text-2)]">
          {label}
        </label>
        <input
          aria-label={`${label} value`}
          className="w-16 rounded px-1 py-0.5 text-right text-[11px] text-[var(--text-1)] tabular-nums outline-none hover:bg-[var(--bg-3)] focus:bg-[var(--bg-3)] focus:ring-1 focus:ring-[var(--k-primary)]"
          value={draft ?? display}
          onFocus={(e) => {
            setDraft(display)
            e.currentTarget.select()
          }}
          onChange={(e) => setDraft(e.target.value)}
          onBlur={commit}
          onKeyDown={onKeyDown}
          onKeyUp={(e) => e.stopPropagation()}
        />
      </div>
      <input
        id={id}
        type="range"
        min={min}
        max={top}
        step={step}
        value={Math.min(top, Math.max(min, value))}
        onChange={(e) => onChange(Number(e.target.value))}
        onKeyDown={(e) => e.stopPropagation()}
        className="h-1 w-full cursor-pointer accent-[var(--k-primary)]"
      />
    </div>
  )
}
