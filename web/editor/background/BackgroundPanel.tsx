import { MapPin, Trash2 } from 'lucide-react'
import { cn } from '@/ui'
import type { Background, Project } from '@/model/project'
import type { BackgroundPreset } from '@/model/presets/backgrounds'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import { useProjectStore } from '@/store/useProjectStore'
import { PlayheadFrame, presetBackground, useEditorSession, useSegmentSelection, useSessionActions } from '@/editor/session'
import { BackgroundEditor } from './BackgroundEditor'
import { BackgroundPresetPicker } from './BackgroundPresetPicker'
import { segmentTimesText } from './presetFilter'

export function BackgroundPanel({ project }: { project: Project }) {
  const session = useEditorSession()
  const { seek, selectBgSegment } = useSessionActions()
  const selectedBgSegmentId = useSegmentSelection().bg
  const store = useProjectStore.getState
  const videoLayers = project.layers.filter((l) => l.type === 'video')
  const segments = [...project.backgroundSegments].sort((a, b) => a.startFrame - b.startFrame)

  const addSegment = (background: Background, name: string) => {
    const id = store().addBackgroundSegment(background, session.get().currentFrame, name)
    if (id) selectBgSegment(id)
  }
  const pick = async (preset: BackgroundPreset) => {
    const background = await presetBackground(preset, project)
    if (background) addSegment(background, preset.name)
  }

  return (
    <div className="flex flex-col gap-3">
      <BackgroundEditor background={project.background} projectId={project.id} videoLayers={videoLayers} onChange={(b) => store().setBackground(b)} onAddSegment={addSegment} />
      <section aria-label="Background segments" className="flex flex-col gap-2 rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-2)] p-3">
        <header className="flex items-start gap-2">
          <div className="flex-1">
            <h3 className="text-[12px] font-semibold text-[var(--text-1)]">
              Background segments <span className="font-normal text-[var(--text-3)]">{segments.length}</span>
            </h3>
            <p className="text-[11px] text-[var(--text-3)]">Change the mood at specific times</p>
          </div>
          <PlayheadFrame />
        </header>
        {segments.length === 0 ? (
          <p className="text-[11px] text-[var(--text-3)]">No timed background changes yet. Pick one below to add.</p>
        ) : (
          <ul className="flex flex-col gap-1">
            {segments.map((s) => (
              <li key={s.id} className={cn('group flex items-center gap-1 rounded-md px-1 py-0.5', s.id === selectedBgSegmentId ? 'bg-[var(--k-primary-soft)]' : 'hover:bg-[var(--bg-3)]')}>
                <button type="button" title="Seek to start" aria-label="Seek to start" onClick={() => seek(s.startFrame)} className="rounded p-1 text-[var(--text-3)] hover:text-[var(--text-1)]">
                  <MapPin className="size-3.5" />
                </button>
                <button type="button" aria-pressed={s.id === selectedBgSegmentId} onClick={() => selectBgSegment(s.id)} className="flex min-w-0 flex-1 items-center gap-2 text-left">
                  <span aria-hidden className="size-4 shrink-0 rounded border border-[var(--border-default)]" style={{ background: backgroundToCss(s.background) }} />
                  <span className="truncate text-[12px] text-[var(--text-1)]">{s.label || 'Segment'}</span>
                  <span className="ml-auto shrink-0 text-[11px] tabular-nums text-[var(--text-3)]">{segmentTimesText(s.startFrame, s.durationInFrames, project.fps)}</span>
                </button>
                <button
                  type="button"
                  title="Delete segment"
                  aria-label="Delete segment"
                  onClick={() => {
                    store().removeBackgroundSegment(s.id)
                    if (s.id === selectedBgSegmentId) selectBgSegment(null)
                  }}
                  className="rounded p-1 text-[var(--text-3)] opacity-0 hover:text-[var(--k-danger)] group-hover:opacity-100 focus-visible:opacity-100"
                >
                  <Trash2 className="size-3.5" />
                </button>
              </li>
            ))}
          </ul>
        )}
      </section>
      <BackgroundPresetPicker onPick={(preset) => void pick(preset)} />
    </div>
  )
}
