import type { ReactElement, ReactNode } from 'react'
import { Menu as BaseMenu } from '@base-ui/react/menu'
import { Check } from 'lucide-react'
import { cn } from './cn'
import { Tooltip } from './Tooltip'

export const popupSurfaceClass =
  'rounded-lg border border-[var(--border-default)] bg-[var(--bg-2)] p-1 text-[13px] text-[var(--text-1)] shadow-xl shadow-black/50 outline-none transition-[opacity,transform] data-[ending-style]:scale-95 data-[ending-style]:opacity-0 data-[starting-style]:scale-95 data-[starting-style]:opacity-0'

const itemClass =
  'flex h-8 cursor-default select-none items-center gap-2 rounded-md px-2 outline-none data-[highlighted]:bg-[var(--bg-4)] data-[disabled]:text-[var(--text-3)] [&_svg]:size-4'

export interface MenuProps {
  /** The button that opens the menu; it is rendered as the trigger itself. */
  trigger: ReactElement
  tooltip?: ReactNode
  children: ReactNode
  align?: 'start' | 'center' | 'end'
  className?: string
}

/** A drop-down menu under its trigger button. */
export function Menu({ trigger, tooltip, children, align = 'end', className }: MenuProps) {
  return (
    <BaseMenu.Root>
      <Tooltip content={tooltip}>
        <BaseMenu.Trigger render={trigger} />
      </Tooltip>
      <BaseMenu.Portal>
        <BaseMenu.Positioner align={align} sideOffset={6} className="z-[60]">
          <BaseMenu.Popup className={cn(popupSurfaceClass, 'min-w-52', className)}>{children}</BaseMenu.Popup>
        </BaseMenu.Positioner>
      </BaseMenu.Portal>
    </BaseMenu.Root>
  )
}

/** A titled group of items. */
export function MenuGroup({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <BaseMenu.Group>
      <BaseMenu.GroupLabel className="px-2 pb-1 pt-1.5 text-[11px] font-medium uppercase tracking-wide text-[var(--text-3)]">{label}</BaseMenu.GroupLabel>
      {children}
    </BaseMenu.Group>
  )
}

const Hint = ({ children }: { children?: ReactNode }) =>
  children ? <span className="ml-auto pl-4 font-mono text-[11px] text-[var(--text-3)]">{children}</span> : null

export interface MenuItemProps {
  children: ReactNode
  onSelect?(): void
  /** A shortcut or other short text at the right edge. */
  hint?: ReactNode
  icon?: ReactNode
  disabled?: boolean
  /** Colours the item as a destructive action. */
  danger?: boolean
  className?: string
}

export function MenuItem({ children, onSelect, hint, icon, disabled, danger, className }: MenuItemProps) {
  return (
    <BaseMenu.Item className={cn(itemClass, danger && 'text-[var(--k-danger)] [&_svg]:text-[var(--k-danger)]', className)} disabled={disabled} onClick={() => onSelect?.()}>
      <span className="flex size-4 items-center justify-center text-[var(--text-2)]">{icon}</span>
      <span>{children}</span>
      <Hint>{hint}</Hint>
    </BaseMenu.Item>
  )
}

export interface MenuCheckboxItemProps {
  children: ReactNode
  checked: boolean
  onCheckedChange(checked: boolean): void
  hint?: ReactNode
}

export function MenuCheckboxItem({ children, checked, onCheckedChange, hint }: MenuCheckboxItemProps) {
  return (
    <BaseMenu.CheckboxItem className={itemClass} checked={checked} onCheckedChange={(next) => onCheckedChange(next)}>
      <span className="flex size-4 items-center justify-center text-[var(--k-secondary)]">
        <BaseMenu.CheckboxItemIndicator>
          <Check />
        </BaseMenu.CheckboxItemIndicator>
      </span>
      <span>{children}</span>
      <Hint>{hint}</Hint>
    </BaseMenu.CheckboxItem>
  )
}

export function MenuSeparator() {
  return <BaseMenu.Separator className="mx-1 my-1 h-px bg-[var(--border-subtle)]" />
}
