import type { ReactNode } from 'react'
import { cn } from './cn'

export interface Chip<T extends string | number> {
  value: T
  label: ReactNode
  /** Tooltip text. */
  title?: string
}

export interface ChipGroupProps<T extends string | number> {
  /** Accessible name of the group. */
  label: string
  chips: readonly Chip<T>[]
  /** The highlighted chip; none when it matches no chip. */
  value: T | null | undefined
  onChange(value: T): void
  columns?: number
  /** Long labels wrap onto a second line instead of being cut off. */
  wrap?: boolean
  className?: string
}

/** A row or grid of buttons of which one may be highlighted (a choice among a few values). */
export function ChipGroup<T extends string | number>({ label, chips, value, onChange, columns, wrap = false, className }: ChipGroupProps<T>) {
  return (
    <div
      role="group"
      aria-label={label}
      className={cn(columns ? 'grid gap-1' : 'flex gap-1', className)}
      style={columns ? { gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` } : undefined}
    >
      {chips.map((chip) => {
        const on = chip.value === value
        return (
          <button
            key={String(chip.value)}
            type="button"
            title={chip.title}
            aria-pressed={on}
            onClick={() => onChange(chip.value)}
            className={cn(
              'min-w-0 flex-1 rounded-md border px-2 text-xs transition-colors',
              wrap ? 'min-h-7 py-1 leading-tight break-words' : 'h-7 truncate',
              on
                ? 'border-[var(--k-primary)] bg-[var(--k-primary-soft)] text-[var(--text-1)]'
                : 'border-[var(--border-subtle)] bg-[var(--bg-3)] text-[var(--text-2)] hover:bg-[var(--bg-4)] hover:text-[var(--text-1)]',
            )}
          >
            {chip.label}
          </button>
        )
      })}
    </div>
  )
}
