import { useEffect, useState } from 'react'
import { openProject } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { Toaster } from '@/ui/Toast'
import { TooltipProvider } from '@/ui/Tooltip'
import { checkForUpdates, UpdateDialog } from '@/updater'
import { EDITOR_EVENTS, EditorPanelsProvider, EditorSessionProvider, undoActionFor, type EditorPanels } from '@/editor/session'
import { BackgroundPanel, BackgroundPresetPicker } from './background'
import { CameraPanel } from './camera'
import { EditorErrorBoundary, EditorErrorScreen } from './EditorErrorScreen'
import { EditorLayout } from './EditorLayout'
import { KeyboardShortcuts, ShortcutsDialog } from './keyboard'
import { BlocksDialog, LottieLibraryDialog } from './libraries'
import { MediaPanel } from './media'
import { SelectionPlayheadSync } from './preview'

// What one feature shows inside another's place.
const PANELS: EditorPanels = { BackgroundPanel, BackgroundPresetPicker, CameraPanel, MediaPanel, BlocksDialog, LottieLibraryDialog }

// The write of the editor that closed last; a following load waits for it, so reopening a
// project right after an edit reads that edit back.
let closingWrite: Promise<void> = Promise.resolve()

/** Loads one project into the store and shows its workspace. */
export function EditorRoot({ projectId }: { projectId: string }) {
  const [loadError, setLoadError] = useState<string | null>(null)
  const [shortcutsOpen, setShortcutsOpen] = useState(false)
  const hasProject = useProjectStore((s) => s.project !== null)

  useEffect(() => {
    let current = true
    setLoadError(null)
    void (async () => {
      try {
        await closingWrite
        const project = await openProject(projectId)
        if (!current) return
        if (project) useProjectStore.getState().setProject(project)
        else setLoadError(`Project ${projectId} not found`)
      } catch (error) {
        if (current) setLoadError(error instanceof Error ? error.message : String(error))
      }
    })()
    return () => {
      current = false
    }
  }, [projectId])

  // Leaving the editor writes a change still waiting for the autosave.
  useEffect(
    () => () => {
      closingWrite = useProjectStore.getState().flushSave()
    },
    [],
  )

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const action = undoActionFor(e)
      if (!action) return
      e.preventDefault()
      useProjectStore.getState()[action]()
    }
    const openShortcuts = () => setShortcutsOpen(true)
    window.addEventListener('keydown', onKey)
    window.addEventListener(EDITOR_EVENTS.openShortcuts, openShortcuts)
    return () => {
      window.removeEventListener('keydown', onKey)
      window.removeEventListener(EDITOR_EVENTS.openShortcuts, openShortcuts)
    }
  }, [])
  // Entering the editor looks for an update without a word unless one is offered.
  useEffect(() => void checkForUpdates({ silent: true }), [])

  if (loadError) return <EditorErrorScreen message={loadError} />
  if (!hasProject) {
    return <div className="flex h-screen items-center justify-center bg-[var(--bg-0)] text-sm text-[var(--text-3)]">Loading project…</div>
  }
  return (
    <TooltipProvider>
      {/* a project the workspace cannot draw is never written back */}
      <EditorErrorBoundary onFailure={() => useProjectStore.getState().dropPendingSave()}>
        <EditorSessionProvider>
          <EditorPanelsProvider panels={PANELS}>
            <EditorLayout
              extras={
                <>
                  <SelectionPlayheadSync />
                  <UpdateDialog />
                  <KeyboardShortcuts />
                  <ShortcutsDialog open={shortcutsOpen} onClose={() => setShortcutsOpen(false)} />
                </>
              }
            />
          </EditorPanelsProvider>
        </EditorSessionProvider>
      </EditorErrorBoundary>
      <Toaster />
    </TooltipProvider>
  )
}
