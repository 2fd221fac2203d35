import { useId } from 'react'

/** A colour picker beside a monospaced text of the same colour; both store on every change, unchecked. */
export function ColorField({ label, value, onChange, withText = true }: { label: string; value: string; onChange(value: string): void; withText?: boolean }) {
  const id = useId()
  // the picker understands only #rrggbb; other CSS colours show black there and stay as typed
  const hex = /^#[0-9a-f]{6}$/i.test(value) ? value : /^#[0-9a-f]{3}$/i.test(value) ? `#${[...value.slice(1)].map((c) => c + c).join('')}` : '#000000'
  return (
    <div className="flex flex-col gap-1.5">
      <label htmlFor={id} className="text-[11px] font-medium text-[var(--text-2)]">
        {label}
      </label>
      <div className="flex items-center gap-2">
        <input
          id={id}
          type="color"
          value={hex}
          onChange={(e) => onChange(e.target.value)}
          className="h-7 w-9 shrink-0 cursor-pointer rounded border border-[var(--border-default)] bg-transparent p-0.5"
        />
        {withText ? (
          <input
            aria-label={`${label} value`}
            value={value}
            spellCheck={false}
            onChange={(e) => onChange(e.target.value)}
            onKeyDown={(e) => e.stopPropagation()}
            className="h-7 min-w-0 flex-1 rounded border border-[var(--border-default)] bg-[var(--bg-2)] px-2 font-mono text-[11px] text-[var(--text-1)] outline-none focus:border-[var(--k-primary)]"
          />
        ) : null}
      </div>
    </div>
  )
}
