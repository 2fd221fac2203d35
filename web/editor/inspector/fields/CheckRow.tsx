import { useId } from 'react'

/** A check box with a title and an optional hint line under it. */
export function CheckRow({ title, hint, checked, onChange }: { title: string; hint?: string; checked: boolean; onChange(checked: boolean): void }) {
  const id = useId()
  return (
    <div className="flex items-start gap-2">
      <input
        id={id}
        type="checkbox"
        checked={checked}
        onChange={(e) => onChange(e.target.checked)}
        className="mt-0.5 size-3.5 shrink-0 accent-[var(--k-primary)]"
      />
      <label htmlFor={id} className="flex min-w-0 flex-col gap-0.5">
        <span className="text-[12px] font-medium text-[var(--text-1)]">{title}</span>
        {hint ? <span className="text-[11px] leading-snug text-[var(--text-3)]">{hint}</span> : null}
      </label>
    </div>
  )
}
