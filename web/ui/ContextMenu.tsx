import type { ReactElement, ReactNode, RefObject } from 'react'
import { ContextMenu as BaseContextMenu } from '@base-ui/react/context-menu'
import { cn } from './cn'
import { popupSurfaceClass } from './Menu'

export interface ContextMenuProps {
  /** The element that opens the menu on a right-click; rendered as the trigger itself. */
  target: ReactElement
  /** The items: `MenuItem`, `MenuSeparator` and `MenuGroup` of the drop-down menu. */
  children: ReactNode
  className?: string
  /**
   * Asked before the menu opens, with the right-click that opens it: answers whether it may open.
   * One menu can serve many items of its target this way, opening with the items of the one clicked.
   */
  canOpen?(event: Event): boolean
  /** Where focus goes when the menu closes; by default back to the target. */
  finalFocus?: RefObject<HTMLElement | null>
}

/** A menu opened by a right-click on its target, at the pointer. */
export function ContextMenu({ target, children, className, canOpen, finalFocus }: ContextMenuProps) {
  return (
    <BaseContextMenu.Root
      onOpenChange={(open, details) => {
        if (open && canOpen && !canOpen(details.event)) details.cancel()
      }}
    >
      <BaseContextMenu.Trigger render={target} />
      <BaseContextMenu.Portal>
        <BaseContextMenu.Positioner className="z-[60]">
          <BaseContextMenu.Popup className={cn(popupSurfaceClass, 'min-w-48', className)} finalFocus={finalFocus}>
            {children}
          </BaseContextMenu.Popup>
        </BaseContextMenu.Positioner>
      </BaseContextMenu.Portal>
    </BaseContextMenu.Root>
  )
}
