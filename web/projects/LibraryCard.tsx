import { forwardRef, type CSSProperties, type HTMLAttributes, type ReactNode } from 'react'
import { cn } from '@/ui'

export const RISE_EASING = 'cubic-bezier(0.2,0.8,0.2,1)'

/** The entrance of the index-th card of a grid, each one `stepMs` after the one before. */
export function riseIn(index: number, stepMs: number, durationMs = 600): CSSProperties {
  return { animation: `vellorand-rise ${durationMs}ms ${RISE_EASING} ${index * stepMs}ms both` }
}

export interface LibraryCardProps extends HTMLAttributes<HTMLDivElement> {
  /** The 16:10 area above the footer: preview, shade and chips. */
  preview: ReactNode
  footer: ReactNode
  disabled?: boolean
}

/**
 * The rounded frame of the template and project cards; it rises and glows sky-blue on hover. The
 * outer box takes the pointer and stays in place while the frame inside rises: were the box itself to
 * rise, a pointer resting on its bottom edge would leave and re-enter it on every frame.
 */
export const LibraryCard = forwardRef<HTMLDivElement, LibraryCardProps>(function LibraryCard({ preview, footer, disabled, className, ...rest }, ref) {
  return (
    <div
      ref={ref}
      role="button"
      tabIndex={disabled ? -1 : 0}
      aria-disabled={disabled || undefined}
      className={cn('group relative flex cursor-pointer flex-col rounded-2xl text-left outline-none transition-opacity duration-300', disabled && 'pointer-events-none opacity-50', className)}
      {...rest}
    >
      <div
        className={cn(
          'flex flex-1 flex-col overflow-hidden rounded-2xl border border-[var(--border-subtle)] bg-[var(--bg-1)] transition-[transform,box-shadow,border-color] duration-300',
          'group-hover:-translate-y-1 group-hover:border-[var(--border-default)] group-hover:shadow-[0_18px_40px_-12px_rgba(56,189,248,0.35)] group-focus-visible:ring-2 group-focus-visible:ring-[var(--k-secondary)]',
        )}
      >
        <div className="relative aspect-[16/10] overflow-hidden bg-black">{preview}</div>
        <div className="flex min-w-0 items-center gap-3 px-4 py-3">{footer}</div>
      </div>
    </div>
  )
})

/** A small rounded label over a card's preview. */
export function Chip({ children, className }: { children: ReactNode; className?: string }) {
  return (
    <span className={cn('inline-flex items-center gap-1 rounded-full border px-2 py-0.5 text-[11px] font-medium backdrop-blur-md', className)}>{children}</span>
  )
}
