import { useId, useState } from 'react'
import { cn } from './cn'

export interface NumberFieldProps {
  label: string
  value: number
  onChange(value: number): void
  suffix?: string
  min?: number
  max?: number
  step?: number
  className?: string
}

/**
 * A labelled number input. Its keys stay inside it (the page's shortcuts never see them), and only
 * finite numbers are passed on. The typed text is kept while it still means the value, so clearing
 * the box does not refill it.
 */
export function NumberField({ label, value, onChange, suffix, min, max, step, className }: NumberFieldProps) {
  const id = useId()
  const [text, setText] = useState(() => String(value))
  const [shownValue, setShownValue] = useState(value)
  if (value !== shownValue) {
    // a new value from outside replaces the text unless the text already says it
    setShownValue(value)
    if (Number(text) !== value) setText(String(value))
  }
  return (
    <div className={cn('flex flex-col gap-1', className)}>
      <label htmlFor={id} className="text-[11px] font-medium text-[var(--text-3)]">
        {label}
      </label>
      <div className="flex h-8 items-center rounded-md border border-[var(--border-default)] bg-[var(--bg-1)] px-2 focus-within:border-[var(--k-primary)]">
        <input
          id={id}
          type="number"
          inputMode="decimal"
          className="w-full min-w-0 bg-transparent text-[13px] text-[var(--text-1)] tabular-nums outline-none [appearance:textfield] [&::-webkit-inner-spin-button]:appearance-none"
          value={text}
          min={min}
          max={max}
          step={step}
          onKeyDown={(e) => e.stopPropagation()}
          onKeyUp={(e) => e.stopPropagation()}
          onChange={(e) => {
            setText(e.target.value)
            const n = Number(e.target.value)
            if (Number.isFinite(n)) {
              setShownValue(n)
              onChange(n)
            }
          }}
        />
        {suffix ? <span className="pl-1 text-xs text-[var(--text-3)]">{suffix}</span> : null}
      </div>
    </div>
  )
}
