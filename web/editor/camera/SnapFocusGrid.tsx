import { cn } from '@/ui'
import { isSnapPointActive, SNAP_FOCUS_POINTS } from './cameraTools'

export interface SnapFocusGridProps {
  focusX: number
  focusY: number
  onSnap(point: { focusX: number; focusY: number; label: string }): void
}

/** Nine cells that put the focus on a corner, an edge's middle or the centre. */
export function SnapFocusGrid({ focusX, focusY, onSnap }: SnapFocusGridProps) {
  return (
    <div className="flex flex-col gap-1">
      <span className="text-[10px] font-medium uppercase tracking-wide text-[var(--text-3)]">Snap focus</span>
      <div role="group" aria-label="Snap focus" className="grid w-[110px] grid-cols-3 gap-1">
        {SNAP_FOCUS_POINTS.map((p) => {
          const on = isSnapPointActive(p, { focusX, focusY })
          return (
            <button
              key={p.label}
              type="button"
              title={p.label}
              aria-label={p.label}
              aria-pressed={on}
              onClick={() => onSnap({ focusX: p.x, focusY: p.y, label: p.label })}
              className={cn(
                'flex aspect-square items-center justify-center rounded border transition-colors',
                on ? 'border-[var(--track-camera)] bg-[var(--track-camera)]/20' : 'border-[var(--border-subtle)] bg-[var(--bg-3)] hover:bg-[var(--bg-4)]',
              )}
            >
              <span className={cn('size-1.5 rounded-full', on ? 'bg-[var(--track-camera)]' : 'bg-[var(--text-3)]')} />
            </button>
          )
        })}
      </div>
    </div>
  )
}
