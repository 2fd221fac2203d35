import type { ReactElement, ReactNode } from 'react'
import { Popover as BasePopover } from '@base-ui/react/popover'
import { cn } from './cn'
import { popupSurfaceClass } from './Menu'
import { Tooltip } from './Tooltip'

export interface PopoverProps {
  open: boolean
  onOpenChange(open: boolean): void
  /** The button that opens the panel; it is rendered as the trigger itself. */
  trigger: ReactElement
  tooltip?: ReactNode
  /** Accessible name of the panel. */
  label: string
  children: ReactNode
  align?: 'start' | 'center' | 'end'
  className?: string
}

/** A panel anchored under its trigger that can hold fields (a menu cannot). */
export function Popover({ open, onOpenChange, trigger, tooltip, label, children, align = 'end', className }: PopoverProps) {
  return (
    <BasePopover.Root open={open} onOpenChange={(next) => onOpenChange(next)}>
      <Tooltip content={tooltip}>
        <BasePopover.Trigger render={trigger} />
      </Tooltip>
      <BasePopover.Portal>
        <BasePopover.Positioner align={align} sideOffset={6} className="z-[60]">
          <BasePopover.Popup aria-label={label} className={cn(popupSurfaceClass, 'p-3', className)}>
            {children}
          </BasePopover.Popup>
        </BasePopover.Positioner>
      </BasePopover.Portal>
    </BasePopover.Root>
  )
}
