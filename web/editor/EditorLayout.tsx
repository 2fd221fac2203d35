import type { ReactNode } from 'react'
import { UI_LAYOUT_LIMITS } from '@/model/uiLayout'
import { useProjectStore } from '@/store/useProjectStore'
import { round } from '@/model/math'
import { cn } from '@/ui/cn'
import { ResizeHandle } from '@/editor/session'
import { EditorHeader } from './header'
import { EditorPreview } from './preview'
import { LayersPanel } from './layers'
import { Inspector } from './inspector'
import { Timeline, TimelineCollapsedBar } from './timeline'

// The workspace's places. Each slot is the one spot where its feature mounts; the frames around
// them (sizes, collapse, resize handles) belong to the layout.

/** Left column: the layers panel. */
export function LeftPanelSlot() {
  return <LayersPanel />
}

/** Middle column, all free height: the preview. */
export function PreviewSlot() {
  return <EditorPreview />
}

/** Under the preview: the timeline. */
export function TimelineSlot() {
  return <Timeline />
}

/** Mounted beside the workspace, drawing nothing of their own: keyboard handler, selection links, dialogs. */
export function WorkspaceExtrasSlot({ children }: { children?: ReactNode }) {
  return <>{children}</>
}

const limits = UI_LAYOUT_LIMITS

// The preview and the timeline change with every frame while the project plays (the picture; the
// playhead and time read-out). Sized by the layout and never by their content, each is laid out on
// its own, so a frame shown in one never lays out the other or the panels beside them.
const CONTAINED = '[contain:size_layout_style]'

export function EditorLayout({ extras }: { extras?: ReactNode }) {
  const ui = useProjectStore((s) => s.project?.ui)
  const patchUI = useProjectStore((s) => s.patchUI)
  if (!ui) return null
  return (
    <div className="flex h-screen flex-col overflow-hidden bg-[var(--bg-0)] text-[var(--text-1)]">
      <EditorHeader />
      <div className="flex min-h-0 flex-1">
        {ui.sidebarCollapsed ? (
          <aside aria-label="Layers panel" className="shrink-0 border-r border-[var(--border-subtle)] bg-[var(--bg-1)]">
            <LeftPanelSlot />
          </aside>
        ) : (
          <aside aria-label="Layers panel" className="relative shrink-0 border-r border-[var(--border-subtle)] bg-[var(--bg-1)]" style={{ width: ui.sidebarWidth }}>
            <LeftPanelSlot />
            <ResizeHandle
              direction="right"
              initial={ui.sidebarWidth}
              {...limits.sidebarWidth}
              onResize={(w) => patchUI({ sidebarWidth: round(w) })}
            />
          </aside>
        )}
        <main className="flex min-w-0 flex-1 flex-col">
          <section aria-label="Preview" className={cn('relative min-h-0 flex-1', CONTAINED)}>
            <PreviewSlot />
          </section>
          {ui.timelineCollapsed ? (
            <TimelineCollapsedBar />
          ) : (
            <section aria-label="Timeline" className={cn('relative shrink-0 border-t border-[var(--border-subtle)] bg-[var(--bg-1)]', CONTAINED)} style={{ height: ui.timelineHeight }}>
              <ResizeHandle
                direction="top"
                initial={ui.timelineHeight}
                {...limits.timelineHeight}
                onResize={(h) => patchUI({ timelineHeight: round(h) })}
              />
              <TimelineSlot />
            </section>
          )}
        </main>
        <Inspector />
      </div>
      <WorkspaceExtrasSlot>{extras}</WorkspaceExtrasSlot>
    </div>
  )
}
