import type { ReactNode } from 'react'
import { Dialog as BaseDialog } from '@base-ui/react/dialog'
import { X } from 'lucide-react'
import { cn } from './cn'

export const dialogBackdropClass = 'fixed inset-0 z-50 bg-black/60 transition-opacity data-[ending-style]:opacity-0 data-[starting-style]:opacity-0'
export const dialogPopupClass =
  'fixed left-1/2 top-1/2 z-50 flex max-h-[calc(100vh-4rem)] w-[min(32rem,calc(100vw-2rem))] -translate-x-1/2 -translate-y-1/2 flex-col gap-4 overflow-auto rounded-xl border border-[var(--border-default)] bg-[var(--bg-2)] p-5 text-[var(--text-1)] shadow-2xl shadow-black/60 outline-none transition-[opacity,transform] data-[ending-style]:scale-95 data-[ending-style]:opacity-0 data-[starting-style]:scale-95 data-[starting-style]:opacity-0'

export interface DialogProps {
  open: boolean
  onOpenChange(open: boolean): void
  title: ReactNode
  description?: ReactNode
  children?: ReactNode
  /** Buttons along the bottom edge, right-aligned. */
  footer?: ReactNode
  className?: string
}

/** A modal dialog with a title, a close button and optional footer; Escape and the backdrop close it. */
export function Dialog({ open, onOpenChange, title, description, children, footer, className }: DialogProps) {
  return (
    <BaseDialog.Root open={open} onOpenChange={(next) => onOpenChange(next)}>
      <BaseDialog.Portal>
        <BaseDialog.Backdrop className={dialogBackdropClass} />
        <BaseDialog.Popup className={cn(dialogPopupClass, className)}>
          <div className="flex items-start justify-between gap-4">
            <div className="flex flex-col gap-1">
              <BaseDialog.Title className="text-base font-semibold">{title}</BaseDialog.Title>
              {description ? <BaseDialog.Description className="text-sm text-[var(--text-2)]">{description}</BaseDialog.Description> : null}
            </div>
            <BaseDialog.Close aria-label="Close" className="rounded-md p-1 text-[var(--text-3)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]">
              <X className="size-4" />
            </BaseDialog.Close>
          </div>
          {children}
          {footer ? <div className="flex justify-end gap-2">{footer}</div> : null}
        </BaseDialog.Popup>
      </BaseDialog.Portal>
    </BaseDialog.Root>
  )
}
