import type { ReactNode } from 'react'

// What a page shows until its real view is built: its name, and nothing that pretends to work.
export function Placeholder({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <main className="flex flex-1 flex-col items-center justify-center gap-2 bg-[var(--bg-0)] text-[var(--text-2)]">
      <h1 className="text-lg font-medium text-[var(--text-1)]">{title}</h1>
      {children}
      <p className="text-sm text-[var(--text-3)]">This page is not built yet.</p>
    </main>
  )
}
