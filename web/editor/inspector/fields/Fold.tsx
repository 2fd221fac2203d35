import { useState, type ReactNode } from 'react'
import { ChevronRight } from 'lucide-react'
import { cn } from '@/ui'

/** A box that stays folded until its caption is clicked. */
export function Fold({ title, children }: { title: string; children: ReactNode }) {
  const [open, setOpen] = useState(false)
  return (
    <div className="rounded-md border border-[var(--border-subtle)]">
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
        className="flex w-full items-center gap-1.5 px-2 py-1.5 text-left text-[11px] font-medium text-[var(--text-2)] hover:text-[var(--text-1)]"
      >
        <ChevronRight aria-hidden className={cn('size-3.5 transition-transform', open && 'rotate-90')} />
        {title}
      </button>
      {open ? <div className="flex flex-col gap-3 border-t border-[var(--border-subtle)] p-2">{children}</div> : null}
    </div>
  )
}
