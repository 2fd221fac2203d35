import type { ReactElement, ReactNode } from 'react'
import { ContextMenu as BaseContextMenu } from '@base-ui/react/context-menu'
import { cn } from './cn'
import { popupSurfaceClass } from './Menu'

export interface ContextMenuProps {
  /** The element that opens the menu on a right-click; rendered as the trigger itself. */
  target: ReactElement
  /** The items: `MenuItem`, `MenuSeparator` and `MenuGroup` of the drop-down menu. */
  children: ReactNode
  className?: string
}

/** A menu opened by a right-click on its target, at the pointer. */
export function ContextMenu({ target, children, className }: ContextMenuProps) {
  return (
    <BaseContextMenu.Root>
      <BaseContextMenu.Trigger render={target} />
      <BaseContextMenu.Portal>
        <BaseContextMenu.Positioner className="z-[60]">
          <BaseContextMenu.Popup className={cn(popupSurfaceClass, 'min-w-48', className)}>{children}</BaseContextMenu.Popup>
        </BaseContextMenu.Positioner>
      </BaseContextMenu.Portal>
    </BaseContextMenu.Root>
  )
}
