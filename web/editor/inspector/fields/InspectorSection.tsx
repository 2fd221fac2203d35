import type { ReactNode } from 'react'
import type { LucideIcon } from 'lucide-react'

/** A section of a panel: an upper-case caption with its icon and a rule under it. */
export function InspectorSection({ title, icon: Icon, children }: { title: string; icon?: LucideIcon; children: ReactNode }) {
  return (
    <section aria-label={title} className="flex flex-col gap-3">
      <h3 className="flex items-center gap-1.5 border-b border-[var(--border-subtle)] pb-1.5 text-[11px] font-semibold uppercase tracking-wider text-[var(--text-3)]">
        {Icon ? <Icon aria-hidden className="size-3.5" /> : null}
        {title}
      </h3>
      {children}
    </section>
  )
}

/** A titled box grouping a few controls ("Intro", "Cursor", "Timing"). */
export function InspectorBox({ title, children, aside }: { title: string; children: ReactNode; aside?: ReactNode }) {
  return (
    <section aria-label={title} className="flex flex-col gap-3 rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-2)] p-3">
      <header className="flex items-center justify-between gap-2">
        <h4 className="text-[12px] font-semibold text-[var(--text-1)]">{title}</h4>
        {aside}
      </header>
      {children}
    </section>
  )
}

/** A plain heading over a group of controls. */
export function InspectorHeading({ children }: { children: ReactNode }) {
  return <h4 className="text-[12px] font-semibold text-[var(--text-1)]">{children}</h4>
}

export function InspectorNote({ children, tone = 'muted' }: { children: ReactNode; tone?: 'muted' | 'warning' }) {
  return <p className={tone === 'warning' ? 'text-[11px] leading-snug text-[var(--k-warning)]' : 'text-[11px] leading-snug text-[var(--text-3)]'}>{children}</p>
}
