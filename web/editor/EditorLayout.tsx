import type { ReactNode } from 'react'
import { UI_LAYOUT_LIMITS } from '@/model/uiLayout'
import { useProjectStore } from '@/store/useProjectStore'
import { round } from '@/model/math'
import { ResizeHandle } from './ResizeHandle'
import { EditorHeader } from './header/EditorHeader'
import { EditorPreview } from './preview/EditorPreview'
import { LayersPanel } from './layers/LayersPanel'
import { BackgroundPanel } from './background/BackgroundPanel'
import { BACKGROUND_SELECTION_ID } from './background/presetFilter'
import { Timeline, TimelineCollapsedBar } from './timeline/Timeline'
import { CameraPanel } from './camera/CameraPanel'

// The workspace's places. Each slot is the one spot where its feature mounts; the frames around
// them (sizes, collapse, resize handles) belong to the layout.

/** Shows a place's name until its panel lands. */
function PlaceName({ name }: { name: string }) {
  return (
    <div className="flex h-full w-full items-center justify-center text-xs font-medium uppercase tracking-wider text-[var(--text-3)]">
      {name}
    </div>
  )
}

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

/** Right column: the inspector. */
export function InspectorSlot() {
  const project = useProjectStore((s) => s.project)
  if (project?.selectedLayerId === BACKGROUND_SELECTION_ID) {
    return (
      <div className="h-full overflow-y-auto p-3">
        <BackgroundPanel project={project} />
      </div>
    )
  }
  const selected = project?.layers.find((l) => l.id === project.selectedLayerId)
  if (selected?.type === 'device') {
    return (
      <div className="h-full overflow-y-auto p-3">
        <CameraPanel layer={selected} />
      </div>
    )
  }
  return <PlaceName name="Inspector" />
}

/** Mounted beside the workspace, drawing nothing of their own: keyboard handler, selection links, dialogs. */
export function WorkspaceExtrasSlot({ children }: { children?: ReactNode }) {
  return <>{children}</>
}

const limits = UI_LAYOUT_LIMITS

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
          <section aria-label="Preview" className="relative min-h-0 flex-1">
            <PreviewSlot />
          </section>
          {ui.timelineCollapsed ? (
            <TimelineCollapsedBar />
          ) : (
            <section aria-label="Timeline" className="relative shrink-0 border-t border-[var(--border-subtle)] bg-[var(--bg-1)]" style={{ height: ui.timelineHeight }}>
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
        {ui.inspectorCollapsed ? null : (
          <aside aria-label="Inspector" className="relative shrink-0 border-l border-[var(--border-subtle)] bg-[var(--bg-1)]" style={{ width: ui.inspectorWidth }}>
            <ResizeHandle
              direction="left"
              initial={ui.inspectorWidth}
              {...limits.inspectorWidth}
              onResize={(w) => patchUI({ inspectorWidth: round(w) })}
            />
            <InspectorSlot />
          </aside>
        )}
      </div>
      <WorkspaceExtrasSlot>{extras}</WorkspaceExtrasSlot>
    </div>
  )
}
