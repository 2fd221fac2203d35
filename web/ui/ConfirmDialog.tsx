import type { ReactNode } from 'react'
import { AlertDialog } from '@base-ui/react/alert-dialog'
import { Button } from './Button'
import { dialogBackdropClass, dialogPopupClass } from './Dialog'

export interface ConfirmDialogProps {
  open: boolean
  onOpenChange(open: boolean): void
  title: ReactNode
  description?: ReactNode
  confirmLabel?: string
  cancelLabel?: string
  /** Colours the confirm button as a destructive action. */
  danger?: boolean
  onConfirm(): void
}

/** Asks one yes-or-no question; only the confirm button calls `onConfirm`. */
export function ConfirmDialog({ open, onOpenChange, title, description, confirmLabel = 'OK', cancelLabel = 'Cancel', danger, onConfirm }: ConfirmDialogProps) {
  return (
    <AlertDialog.Root open={open} onOpenChange={(next) => onOpenChange(next)}>
      <AlertDialog.Portal>
        <AlertDialog.Backdrop className={dialogBackdropClass} />
        <AlertDialog.Popup className={`${dialogPopupClass} w-[min(26rem,calc(100vw-2rem))]`}>
          <AlertDialog.Title className="text-base font-semibold">{title}</AlertDialog.Title>
          {description ? <AlertDialog.Description className="text-sm text-[var(--text-2)]">{description}</AlertDialog.Description> : null}
          <div className="flex justify-end gap-2">
            <AlertDialog.Close render={<Button variant="ghost" />}>{cancelLabel}</AlertDialog.Close>
            <Button
              variant={danger ? 'danger' : 'primary'}
              onClick={() => {
                onConfirm()
                onOpenChange(false)
              }}
            >
              {confirmLabel}
            </Button>
          </div>
        </AlertDialog.Popup>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  )
}
