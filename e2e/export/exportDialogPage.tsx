// Bundled into a page of the test host by the export dialog test: mounts the dialog over a project
// put in the project store, as the editor does.
import { useState } from 'react'
import { createRoot, type Root } from 'react-dom/client'
import { ExportDialog } from '@/export/ExportDialog'
import type { Project } from '@/model/project'
import { useProjectStore } from '@/store/useProjectStore'

declare global {
  interface Window {
    exportDialog: { open(project: Project): void; closes: number }
  }
}

let root: Root | null = null

function Host() {
  const [open, setOpen] = useState(true)
  return (
    <ExportDialog
      open={open}
      onOpenChange={(next) => {
        if (!next) window.exportDialog.closes++
        setOpen(next)
      }}
    />
  )
}

window.exportDialog = {
  closes: 0,
  open(project) {
    useProjectStore.setState({ project })
    root?.unmount()
    const mount = document.createElement('div')
    document.body.append(mount)
    root = createRoot(mount)
    root.render(<Host />)
  },
}
