import { useProjectStore } from '@/store/useProjectStore'

/** The preview panel. */
export function EditorPreview() {
  const hasProject = useProjectStore((s) => s.project !== null)
  if (!hasProject) return <div className="flex h-full items-center justify-center text-sm text-[var(--text-3)]">Loading…</div>
  return <div className="flex h-full items-center justify-center text-xs font-medium uppercase tracking-wider text-[var(--text-3)]">Preview</div>
}
