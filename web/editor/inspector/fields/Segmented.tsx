import { cn } from '@/ui'

export interface SegmentedOption<T extends string | number> {
  value: T
  label: string
  title?: string
  disabled?: boolean
}

/** A row of buttons of which one is on: a two- or three-part switch, or a set of choices. */
export function Segmented<T extends string | number>({
  label,
  options,
  value,
  onChange,
  columns,
}: {
  label: string
  options: readonly SegmentedOption<T>[]
  value: T | undefined
  onChange(value: T): void
  columns?: number
}) {
  return (
    <div className="flex flex-col gap-1.5">
      <span className="text-[11px] font-medium text-[var(--text-2)]">{label}</span>
      <div
        role="group"
        aria-label={label}
        className="grid gap-1 rounded-md bg-[var(--bg-2)] p-0.5"
        style={{ gridTemplateColumns: `repeat(${columns ?? options.length}, minmax(0, 1fr))` }}
      >
        {options.map((o) => (
          <button
            key={String(o.value)}
            type="button"
            title={o.title}
            aria-pressed={o.value === value}
            aria-disabled={o.disabled || undefined}
            onClick={() => !o.disabled && onChange(o.value)}
            className={cn(
              'h-7 truncate rounded px-1.5 text-[11px] font-medium transition-colors',
              o.value === value ? 'bg-[var(--text-1)] text-[var(--bg-0)]' : 'text-[var(--text-2)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]',
              o.disabled && 'cursor-not-allowed opacity-40 hover:bg-transparent hover:text-[var(--text-2)]',
            )}
          >
            {o.label}
          </button>
        ))}
      </div>
    </div>
  )
}
