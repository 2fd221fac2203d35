import { memo } from 'react'
import { Grid3x3, Maximize, Scan } from 'lucide-react'
import { Tooltip } from '@/ui/Tooltip'
import { cn } from '@/ui/cn'

export interface PreviewToolbarProps {
  width: number
  height: number
  grid: boolean
  safeAreas: boolean
  onGrid(on: boolean): void
  onSafeAreas(on: boolean): void
}

const toggleClass = (on: boolean) =>
  cn('flex size-7 items-center justify-center rounded-full transition-colors', on ? 'bg-[var(--k-secondary-soft)] text-[var(--k-secondary)]' : 'text-[var(--text-2)] hover:bg-[var(--bg-4)] hover:text-[var(--text-1)]')

/** The pill under the preview: the size, the grid and safe-area toggles. */
export const PreviewToolbar = memo(function PreviewToolbar({ width, height, grid, safeAreas, onGrid, onSafeAreas }: PreviewToolbarProps) {
  return (
    <div className="absolute bottom-3 left-1/2 z-10 flex -translate-x-1/2 items-center gap-1 rounded-full border border-[var(--border-default)] bg-[var(--bg-2)]/90 px-2 py-1 shadow-lg shadow-black/40">
      <span className="whitespace-nowrap px-2 font-mono text-[11px] tabular-nums text-[var(--text-2)]">{`${width} × ${height}`}</span>
      <Tooltip content="Toggle rule-of-thirds grid" side="top">
        <button type="button" aria-label="Toggle rule-of-thirds grid" aria-pressed={grid} onClick={() => onGrid(!grid)} className={toggleClass(grid)}>
          <Grid3x3 className="size-4" />
        </button>
      </Tooltip>
      <Tooltip content="Toggle safe areas" side="top">
        <button type="button" aria-label="Toggle safe areas" aria-pressed={safeAreas} onClick={() => onSafeAreas(!safeAreas)} className={toggleClass(safeAreas)}>
          <Scan className="size-4" />
        </button>
      </Tooltip>
      <button type="button" aria-label="Fit composition" title="Fit composition" disabled className={cn(toggleClass(false), 'opacity-40')}>
        <Maximize className="size-4" />
      </button>
    </div>
  )
})

/** White thirds lines over the frame. */
export function ThirdsGrid() {
  const line = 'pointer-events-none absolute bg-white/[0.18]'
  return (
    <div data-thirds-grid="" className="pointer-events-none absolute inset-0">
      <div className={cn(line, 'bottom-0 top-0 left-1/3 w-px')} />
      <div className={cn(line, 'bottom-0 top-0 left-2/3 w-px')} />
      <div className={cn(line, 'left-0 right-0 top-1/3 h-px')} />
      <div className={cn(line, 'left-0 right-0 top-2/3 h-px')} />
    </div>
  )
}

/** The frame 5% inside every edge. */
export function SafeAreaFrame() {
  return <div data-safe-areas="" className="pointer-events-none absolute inset-[5%] rounded-lg border border-dashed border-[var(--k-warning)]/60" />
}
