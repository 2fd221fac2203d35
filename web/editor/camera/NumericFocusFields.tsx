import { parseFocusInput } from './cameraTools'

export interface NumericFocusFieldsProps {
  focusX: number
  focusY: number
  onChange(patch: { focusX: number } | { focusY: number }): void
}

const shown = (value: number) => (Number.isFinite(value) ? value : 0)

/** The focus point typed in as fractions, for values the picker is too small to hit. */
export function NumericFocusFields({ focusX, focusY, onChange }: NumericFocusFieldsProps) {
  const field = (label: string, value: number, patch: (v: number) => { focusX: number } | { focusY: number }) => (
    <label className="flex flex-1 flex-col gap-1 text-[11px] text-[var(--text-2)]">
      {label}
      <input
        type="number"
        step={0.01}
        min={0}
        max={1}
        value={shown(value)}
        onChange={(e) => {
          const parsed = parseFocusInput(e.target.value)
          if (parsed !== null) onChange(patch(parsed))
        }}
        onKeyDown={(e) => e.stopPropagation()}
        className="h-7 rounded-md border border-[var(--border-subtle)] bg-[var(--bg-3)] px-2 text-[12px] tabular-nums text-[var(--text-1)] outline-none focus:ring-1 focus:ring-[var(--k-primary)]"
      />
    </label>
  )
  return (
    <details className="rounded-md border border-[var(--border-subtle)] bg-[var(--bg-2)] px-2 py-1.5">
      <summary className="cursor-pointer text-[11px] font-medium text-[var(--text-2)]">Numeric focus</summary>
      <div className="mt-2 flex gap-2">
        {field('Focus X', focusX, (v) => ({ focusX: v }))}
        {field('Focus Y', focusY, (v) => ({ focusY: v }))}
      </div>
    </details>
  )
}
