import { Plus, Sparkles } from 'lucide-react'
import { RISE_EASING } from './LibraryCard'

export function ProjectsEmptyState({ onCreate }: { onCreate(): void }) {
  return (
    <div
      className="relative overflow-hidden rounded-3xl border border-[var(--border-subtle)] bg-[var(--bg-1)] px-10 py-16 text-center"
      style={{ animation: `vellorand-rise 700ms ${RISE_EASING} both` }}
    >
      <div aria-hidden className="pointer-events-none absolute inset-0 opacity-60" style={{ background: 'radial-gradient(ellipse 60% 50% at 50% 0%, rgba(56,189,248,0.18), transparent 70%)' }} />
      <div className="relative flex flex-col items-center gap-4">
        <div className="flex size-16 items-center justify-center rounded-2xl border border-[var(--border-default)] bg-[var(--bg-3)] text-sky-300">
          <Sparkles className="size-7" />
        </div>
        <h2 className="text-2xl font-semibold text-[var(--text-1)]">Your first project awaits</h2>
        <p className="max-w-md text-sm text-[var(--text-2)]">
          Drop a screen recording or pick a device, then let Vellorand handle the camera, transitions, and export.
        </p>
        <button type="button" onClick={onCreate} className={WHITE_PILL}>
          <Plus className="size-4" />
          Create project
        </button>
      </div>
    </div>
  )
}

export const WHITE_PILL =
  'relative flex items-center gap-1.5 rounded-full bg-white px-4 py-2 text-sm font-medium text-black transition-transform hover:scale-[1.02] active:scale-[0.98]'
