import { LayoutPanelLeft } from 'lucide-react'
import { useProjectStore } from '@/store/useProjectStore'
import { isDesktopRuntime } from '@/platform'
import { Button } from '@/ui/Button'
import { Menu, MenuCheckboxItem, MenuGroup, MenuItem, MenuSeparator } from '@/ui/Menu'
import { EDITOR_EVENTS, dispatchEditorEvent } from '@/editor/session'

export interface LayoutMenuProps {
  /** Runs the update check (not silently); the item shows only in the desktop app. */
  onCheckForUpdates?(): void
}

/** Shows or hides the three panels, opens the shortcuts and, in the desktop app, checks for updates. */
export function LayoutMenu({ onCheckForUpdates }: LayoutMenuProps) {
  const sidebarOpen = useProjectStore((s) => !s.project?.ui.sidebarCollapsed)
  const inspectorOpen = useProjectStore((s) => !s.project?.ui.inspectorCollapsed)
  const timelineOpen = useProjectStore((s) => !s.project?.ui.timelineCollapsed)
  const toggleSidebar = useProjectStore((s) => s.toggleSidebar)
  const toggleInspector = useProjectStore((s) => s.toggleInspector)
  const toggleTimeline = useProjectStore((s) => s.toggleTimeline)
  return (
    <Menu
      tooltip="Layout (Ctrl+1 / Ctrl+2 / Ctrl+3)"
      trigger={
        <Button variant="ghost" size="icon" aria-label="Layout">
          <LayoutPanelLeft />
        </Button>
      }
    >
      <MenuGroup label="Layout">
        <MenuCheckboxItem checked={sidebarOpen} onCheckedChange={toggleSidebar} hint="Ctrl+1">
          Layers panel
        </MenuCheckboxItem>
        <MenuCheckboxItem checked={inspectorOpen} onCheckedChange={toggleInspector} hint="Ctrl+2">
          Inspector
        </MenuCheckboxItem>
        <MenuCheckboxItem checked={timelineOpen} onCheckedChange={toggleTimeline} hint="Ctrl+3">
          Timeline
        </MenuCheckboxItem>
      </MenuGroup>
      <MenuSeparator />
      <MenuItem hint="?" onSelect={() => dispatchEditorEvent(EDITOR_EVENTS.openShortcuts)}>
        Keyboard shortcuts
      </MenuItem>
      {isDesktopRuntime() && onCheckForUpdates ? <MenuItem onSelect={onCheckForUpdates}>Check for updates</MenuItem> : null}
    </Menu>
  )
}
