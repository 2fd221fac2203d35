import { useEffect, useState } from 'react'
import { Link } from '@tanstack/react-router'
import { ArrowLeft, Download } from 'lucide-react'
import { ExportDialog } from '@/export/ExportDialog'
import { useProjectStore } from '@/store/useProjectStore'
import { Button } from '@/ui/Button'
import { Tooltip } from '@/ui/Tooltip'
import { checkForUpdates } from '@/updater'
import { windowButtonsOverPage } from '@/platform/window'
import { EDITOR_EVENTS } from '@/editor/session'
import { LayoutMenu } from './LayoutMenu'
import { ProjectNameField } from './ProjectNameField'
import { ProjectSettingsMenu } from './ProjectSettingsMenu'
import { SaveStatusButton } from './SaveStatusButton'

/** The bar over the workspace: back link, name, save state, layout, settings and Export. */
export function EditorHeader() {
  const hasProject = useProjectStore((s) => s.project !== null)
  const [exportOpen, setExportOpen] = useState(false)

  useEffect(() => {
    const open = () => setExportOpen(true)
    window.addEventListener(EDITOR_EVENTS.openExport, open)
    return () => window.removeEventListener(EDITOR_EVENTS.openExport, open)
  }, [])

  if (!hasProject) return null
  return (
    <header
      className={`drag-region flex h-12 shrink-0 items-center gap-2 border-b border-[var(--border-subtle)] bg-[var(--bg-1)] pr-3 ${windowButtonsOverPage() ? 'pl-[88px]' : 'pl-3'}`}
    >
      <Link
        to="/projects"
        className="no-drag flex h-7 items-center gap-1.5 rounded-md px-2 text-[13px] text-[var(--text-2)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]"
      >
        <ArrowLeft className="size-4" />
        <span className="max-[720px]:hidden">Projects</span>
      </Link>
      <span className="text-[var(--text-3)]">/</span>
      <ProjectNameField />
      <SaveStatusButton />
      <div className="drag-region h-full flex-1" />
      <div className="no-drag flex items-center gap-1">
        <LayoutMenu onCheckForUpdates={() => void checkForUpdates()} />
        <ProjectSettingsMenu />
        <Tooltip content="Export your video (Ctrl+E)">
          <Button variant="primary" size="md" className="ml-1" onClick={() => setExportOpen(true)} data-export-open={exportOpen || undefined}>
            <Download />
            Export
          </Button>
        </Tooltip>
      </div>
      <ExportDialog open={exportOpen} onOpenChange={setExportOpen} />
    </header>
  )
}
