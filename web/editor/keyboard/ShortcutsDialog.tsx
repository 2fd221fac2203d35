import type { ReactNode } from 'react'
import { Keyboard } from 'lucide-react'
import { Dialog } from '@/ui/Dialog'
import { SHORTCUT_GROUPS } from './shortcutGroups'

export function KeyCap({ children }: { children: ReactNode }) {
  return (
    <kbd className="inline-flex h-5 min-w-5 items-center justify-center rounded border border-[var(--border-strong)] bg-[var(--bg-2)] px-1.5 font-mono text-[10px] font-medium text-[var(--text-1)]">
      {children}
    </kbd>
  )
}

/** Lists every key command of the editor. */
export function ShortcutsDialog({ open, onClose }: { open: boolean; onClose(): void }) {
  return (
    <Dialog
      open={open}
      onOpenChange={(next) => {
        if (!next) onClose()
      }}
      className="w-[min(36rem,calc(100vw-2rem))] bg-[var(--bg-1)]"
      title={
        <span className="flex items-center gap-2">
          <Keyboard className="size-4" />
          Keyboard shortcuts
        </span>
      }
    >
      <div className="grid grid-cols-1 gap-5 min-[640px]:grid-cols-2">
        {SHORTCUT_GROUPS.map((group) => (
          <section key={group.label} aria-label={group.label} className="flex flex-col gap-1.5">
            <h3 className="text-[11px] font-semibold text-[var(--text-1)]">{group.label}</h3>
            <ul className="flex flex-col gap-1.5">
              {group.rows.map((row) => (
                <li key={row.description} className="flex items-center justify-between gap-3">
                  <span className="text-xs text-[var(--text-2)]">{row.description}</span>
                  <span className="flex shrink-0 gap-1">
                    {row.keys.map((k) => (
                      <KeyCap key={k}>{k}</KeyCap>
                    ))}
                  </span>
                </li>
              ))}
            </ul>
          </section>
        ))}
      </div>
    </Dialog>
  )
}
