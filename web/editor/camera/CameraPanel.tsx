import { useEffect, useRef } from 'react'
import { cn } from '@/ui'
import type { DeviceLayer } from '@/model/types'
import { useProjectStore } from '@/store/useProjectStore'
import { PlayheadFrame, useEditorSession, useFrameValue, useSegmentSelection, useSessionActions } from '@/editor/session'
import { AutoCameraPanel } from './AutoCameraPanel'
import { CameraMovesLibrary } from './CameraMovesLibrary'
import { CameraSegmentEditor } from './CameraSegmentEditor'
import { CATEGORY_COLORS, segmentAtPlayhead } from './cameraTools'
import { MotionPresetChoice } from './MotionPresetChoice'

/** The device's camera: automatic moves, its segments, the selected one's editor and the library. */
export function CameraPanel({ layer }: { layer: DeviceLayer }) {
  const fps = useProjectStore((s) => s.project?.fps ?? 30)
  const session = useEditorSession()
  const { seek, selectCameraSegment: selectSegment } = useSessionActions()
  const { camera: selectedSegmentId, pick: cameraSegmentPick } = useSegmentSelection()
  const segments = layer.cameraSegments
  const localAt = (frame: number) => Math.max(0, frame - layer.startFrame)
  const local = () => localAt(session.get().currentFrame)
  const selected = segments.find((s) => s.id === selectedSegmentId)

  // With nothing of this device selected, the segment under the playhead becomes the selection.
  // Only that segment's id is followed, so the panel re-renders when the playhead crosses a segment's edge.
  const underPlayhead = useFrameValue((frame) => (selected ? undefined : segmentAtPlayhead(segments, localAt(frame))?.id))
  useEffect(() => {
    if (underPlayhead) selectSegment(underPlayhead, false)
  }, [underPlayhead, selectSegment])

  // A segment the user picks (on its bar, its row or by adding it) brings its editor into view.
  const editorRef = useRef<HTMLDivElement>(null)
  useEffect(() => {
    if (cameraSegmentPick > 0) editorRef.current?.scrollIntoView({ block: 'nearest' })
  }, [cameraSegmentPick])

  const store = useProjectStore.getState
  const added = (id: string | null) => {
    if (id) selectSegment(id)
  }

  return (
    <div aria-label="Camera motion" role="group" className="flex flex-col gap-3">
      <AutoCameraPanel layer={layer} />

      {segments.length > 0 ? (
        <section aria-label="Camera keyframes" className="flex flex-col gap-1.5">
          <header className="flex items-center gap-1.5">
            <h3 className="flex-1 text-[12px] font-semibold text-[var(--text-1)]">
              Camera keyframes <span className="font-normal text-[var(--text-3)]">{segments.length}</span>
            </h3>
            <PlayheadFrame from={layer.startFrame} />
          </header>
          <div className="flex flex-wrap gap-1">
            {segments.map((s, i) => {
              const on = s.id === selectedSegmentId
              return (
                <button
                  key={s.id}
                  type="button"
                  aria-pressed={on}
                  onClick={() => {
                    selectSegment(s.id)
                    seek(layer.startFrame + s.startFrame)
                  }}
                  className={cn(
                    'flex h-6 max-w-full items-center gap-1.5 rounded-md border px-2 text-[11px] transition-colors',
                    on
                      ? 'border-[var(--k-secondary)] bg-[var(--k-secondary-soft)] text-[var(--text-1)]'
                      : 'border-[var(--border-subtle)] bg-[var(--bg-3)] text-[var(--text-2)] hover:text-[var(--text-1)]',
                  )}
                >
                  <span aria-hidden className={cn('size-1.5 shrink-0 rounded-full', CATEGORY_COLORS[s.category ?? 'zoom'].dot)} />
                  <span className="tabular-nums text-[var(--text-3)]">{i + 1}</span>
                  <span className="truncate">{s.label || 'Segment'}</span>
                </button>
              )
            })}
          </div>
        </section>
      ) : null}

      {selected ? (
        <div ref={editorRef} className="scroll-my-3">
          <CameraSegmentEditor device={layer} segment={selected} fps={fps} />
        </div>
      ) : (
        <p className="rounded-lg border border-dashed border-[var(--border-default)] px-3 py-4 text-center text-[11px] text-[var(--text-3)]">
          Pick a camera move below, or drag one onto the timeline.
        </p>
      )}

      <CameraMovesLibrary
        onPickPreset={(presetId) => added(store().addCameraSegmentFromPreset(layer.id, presetId, local()))}
        onAddBlank={() => added(store().addBlankCameraSegment(layer.id, local()))}
      />

      <MotionPresetChoice presetId={layer.cameraPresetId} onChoose={(presetId) => store().applyCameraPreset(layer.id, presetId)} />
    </div>
  )
}
