// Bundled into a page of the test host by the blocks test: the blocks library over a project
// loaded into the store, opened at a playhead the test chooses (the editor's can sit between frames).
import { useState } from 'react'
import { createRoot } from 'react-dom/client'
import { loadProject } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { BlocksDialog } from '@/editor/libraries/BlocksDialog'
import { BUILT_IN_BLOCKS } from '@/templates/blocks'
import { TemplatePreview } from '@/templates/TemplatePreview'

declare global {
  interface Window {
    openBlocks(projectId: string, frame: number): Promise<void>
    storeLayers(): { name: string; startFrame: number }[]
  }
}

function Library({ frame }: { frame: number }) {
  const [open, setOpen] = useState(true)
  return open ? <BlocksDialog frame={frame} builtIn={BUILT_IN_BLOCKS} Preview={TemplatePreview} onClose={() => setOpen(false)} /> : <p>Library closed</p>
}

window.openBlocks = async (projectId, frame) => {
  const project = await loadProject(projectId)
  if (!project) throw new Error(`no project ${projectId}`)
  useProjectStore.getState().setProject(project)
  const mount = document.createElement('div')
  document.body.append(mount)
  createRoot(mount).render(<Library frame={frame} />)
}
window.storeLayers = () => (useProjectStore.getState().project?.layers ?? []).map((l) => ({ name: l.name, startFrame: l.startFrame }))
