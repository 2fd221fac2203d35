import { memo } from 'react'
import { PanelRightClose, PanelRightOpen } from 'lucide-react'
import { round } from '@/model/math'
import { UI_LAYOUT_LIMITS } from '@/model/uiLayout'
import type { Layer, Project, UiLayout } from '@/model/project'
import { useProjectStore } from '@/store/useProjectStore'
import { ResizeHandle, useEditorPanel, useSegmentSelection } from '@/editor/session'
import { headerDotColor, inspectorTitle, inspectorView, selectedLayer } from './inspectorSelection'
import { ProjectSummary } from './ProjectSummary'
import { TextInspector } from './text/TextInspector'
import { VideoInspector } from './media/VideoInspector'
import { ScreenRecordingInspector } from './media/ScreenRecordingInspector'
import { AudioInspector } from './media/AudioInspector'
import { DeviceInspector } from './media/DeviceInspector'
import { ShapeInspector } from './effects/ShapeInspector'
import { BlurInspector } from './effects/BlurInspector'
import { LottieInspector } from './effects/LottieInspector'
import { TransitionInspector } from './effects/TransitionInspector'
import { BackgroundSegmentInspector } from './effects/BackgroundSegmentInspector'

/** The right-hand panel: what is selected, or the project's summary when nothing is. */
export function Inspector() {
  const project = useProjectStore((s) => s.project)
  const toggleInspector = useProjectStore((s) => s.toggleInspector)
  const patchUI = useProjectStore((s) => s.patchUI)
  const selectedBgSegmentId = useSegmentSelection().bg
  const BackgroundPanel = useEditorPanel('BackgroundPanel')
  if (!project) return null

  if (project.ui.inspectorCollapsed) {
    return (
      <aside aria-label="Inspector" className="flex w-8 shrink-0 flex-col items-center border-l border-[var(--border-subtle)] bg-[var(--bg-1)] pt-2">
        <button
          type="button"
          title="Show inspector (Ctrl+2)"
          aria-label="Show inspector (Ctrl+2)"
          onClick={toggleInspector}
          className="rounded p-1 text-[var(--text-3)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]"
        >
          <PanelRightOpen className="size-4" />
        </button>
      </aside>
    )
  }

  const view = inspectorView(project, selectedBgSegmentId)
  return (
    <aside aria-label="Inspector" className="relative flex shrink-0 flex-col border-l border-[var(--border-subtle)] bg-[var(--bg-1)]" style={{ width: project.ui.inspectorWidth }}>
      <ResizeHandle
        direction="left"
        initial={project.ui.inspectorWidth}
        {...UI_LAYOUT_LIMITS.inspectorWidth}
        onResize={(w) => patchUI({ inspectorWidth: round(w) })}
      />
      <header className="flex h-10 shrink-0 items-center gap-2 border-b border-[var(--border-subtle)] px-3">
        <span aria-hidden className="size-2 shrink-0 rounded-full" style={{ background: headerDotColor(selectedLayer(project)) }} />
        <h2 className="min-w-0 flex-1 truncate text-[13px] font-semibold text-[var(--text-1)]">{inspectorTitle(view)}</h2>
        <button
          type="button"
          title="Hide inspector (Ctrl+2)"
          aria-label="Hide inspector (Ctrl+2)"
          onClick={toggleInspector}
          className="rounded p-1 text-[var(--text-3)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]"
        >
          <PanelRightClose className="size-4" />
        </button>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto p-3">
        {view.kind === 'background-segment' ? (
          <BackgroundSegmentInspector segment={view.segment} project={project} />
        ) : view.kind === 'background' ? (
          <BackgroundPanel project={project} />
        ) : view.kind === 'layer' ? (
          <LayerInspector layer={view.layer} fps={project.fps} resolution={project.resolution} textTab={project.ui.textTab} />
        ) : (
          <ProjectSummary project={project} />
        )}
      </div>
    </aside>
  )
}

interface LayerInspectorProps {
  layer: Layer
  fps: number
  resolution: Project['resolution']
  textTab: UiLayout['textTab']
}

/** True when the two differ at most in where the layer starts. */
function sameApartFromStart(a: Layer, b: Layer): boolean {
  const keys = Object.keys(a) as (keyof Layer)[]
  return keys.length === Object.keys(b).length && keys.every((k) => k === 'startFrame' || a[k] === b[k])
}

/**
 * The body for one layer. Moving a layer along the timeline changes only its start, which no
 * layer body shows but the device's (its camera section seeks from it), so a move leaves the
 * others as they are.
 */
const LayerInspector = memo(
  LayerInspectorBody,
  (a, b) =>
    a.fps === b.fps &&
    a.resolution === b.resolution &&
    a.textTab === b.textTab &&
    (a.layer === b.layer || (b.layer.type !== 'device' && sameApartFromStart(a.layer, b.layer))),
)

function LayerInspectorBody({ layer, fps, resolution, textTab }: LayerInspectorProps) {
  const updateLayer = useProjectStore((s) => s.updateLayer)
  const patchUI = useProjectStore((s) => s.patchUI)
  const selectedSegmentId = useSegmentSelection().camera
  const CameraPanel = useEditorPanel('CameraPanel')
  const onPatch = (patch: Partial<Layer>) => updateLayer(layer.id, patch)
  switch (layer.type) {
    case 'text':
      return (
        <TextInspector
          layer={layer}
          fps={fps}
          resolution={resolution}
          activeTab={textTab}
          onTabChange={(textTab) => patchUI({ textTab })}
        />
      )
    case 'device':
      return (
        <div className="flex flex-col">
          <DeviceInspector layer={layer} fps={fps} resolution={resolution} onPatch={onPatch} />
          <h3 className="mt-6 mb-3 flex items-center gap-2 text-[12px] font-semibold text-[var(--text-1)]">
            Camera motion
            {selectedSegmentId && layer.cameraSegments.some((s) => s.id === selectedSegmentId) ? (
              <span className="rounded-full bg-[var(--k-secondary-soft)] px-1.5 py-0.5 text-[10px] font-medium text-[var(--k-secondary)]">editing</span>
            ) : null}
          </h3>
          <CameraPanel layer={layer} />
        </div>
      )
    case 'video':
      return <VideoInspector layer={layer} fps={fps} onPatch={onPatch} />
    case 'screen-recording':
      return <ScreenRecordingInspector layer={layer} fps={fps} onPatch={onPatch} />
    case 'audio':
      return <AudioInspector layer={layer} fps={fps} onPatch={onPatch} />
    case 'shape':
      return <ShapeInspector layer={layer} fps={fps} onPatch={onPatch} />
    case 'blur':
      return <BlurInspector layer={layer} fps={fps} onPatch={onPatch} />
    case 'lottie':
      return <LottieInspector layer={layer} fps={fps} onPatch={onPatch} />
    case 'transition':
      return <TransitionInspector layer={layer} fps={fps} onPatch={onPatch} />
  }
}
