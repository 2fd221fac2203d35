import { ClientOnly, getRouteApi } from '@tanstack/react-router'
import { EditorRoot } from './EditorRoot'

const route = getRouteApi('/editor/$projectId')

/** The route `/editor/$projectId`. */
export function EditorPage() {
  const { projectId } = route.useParams()
  return (
    <ClientOnly fallback={<div className="flex h-screen items-center justify-center bg-[var(--bg-0)] text-sm text-[var(--text-3)]">Loading editor…</div>}>
      <EditorRoot projectId={projectId} />
    </ClientOnly>
  )
}
