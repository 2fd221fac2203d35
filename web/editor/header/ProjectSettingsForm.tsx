import { useState } from 'react'
import type { Project } from '@/model/project'
import { OUTPUT_FORMATS, PLATFORM_LABELS, findOutputFormat, outputFormatsByPlatform } from '@/templates/outputFormats'
import { Button } from '@/ui/Button'
import { ChipGroup } from '@/ui/ChipGroup'
import { NumberField } from '@/ui/NumberField'
import { DURATION_BOUNDS_SEC, PROJECT_FPS_OPTIONS, SIZE_BOUNDS, settingsFromProject, settingsPatch, type ProjectSettingsValues } from './projectSettings'

export interface ProjectSettingsFormProps {
  project: Pick<Project, 'resolution' | 'fps' | 'durationInFrames'>
  onApply(patch: ReturnType<typeof settingsPatch>): void
}

const FPS_CHIPS = PROJECT_FPS_OPTIONS.map((fps) => ({ value: fps, label: String(fps) }))
const GROUPS = [...outputFormatsByPlatform()].filter(([, formats]) => formats.length > 0)

const Heading = ({ children }: { children: string }) => <div className="text-[11px] font-medium text-[var(--text-3)]">{children}</div>

/** Size, rate and length of the project; nothing is stored before Apply. */
export function ProjectSettingsForm({ project, onApply }: ProjectSettingsFormProps) {
  const [values, setValues] = useState<ProjectSettingsValues>(() => settingsFromProject(project))
  const set = (patch: Partial<ProjectSettingsValues>) => setValues((v) => ({ ...v, ...patch }))
  const setSize = (width: number, height: number) => set({ width, height, presetId: findOutputFormat(width, height)?.id ?? null })

  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-col gap-2">
        <Heading>Format</Heading>
        {GROUPS.map(([platform, formats]) => (
          <div key={platform} className="flex flex-col gap-1">
            <div className="text-[10px] font-semibold uppercase tracking-wider text-[var(--text-3)]">{PLATFORM_LABELS[platform]}</div>
            <ChipGroup
              label={PLATFORM_LABELS[platform]}
              columns={3}
              wrap
              chips={formats.map((f) => ({ value: f.id, label: f.name, title: `${f.name} · ${f.hint}` }))}
              value={values.presetId}
              onChange={(id) => {
                const f = OUTPUT_FORMATS.find((o) => o.id === id)
                if (f) set({ width: f.width, height: f.height, presetId: f.id })
              }}
            />
          </div>
        ))}
      </div>
      <div className="grid grid-cols-2 gap-2">
        <NumberField label="Width" suffix="px" min={SIZE_BOUNDS.min} max={SIZE_BOUNDS.max} value={values.width} onChange={(w) => setSize(w, values.height)} />
        <NumberField label="Height" suffix="px" min={SIZE_BOUNDS.min} max={SIZE_BOUNDS.max} value={values.height} onChange={(h) => setSize(values.width, h)} />
      </div>
      <NumberField
        label="Duration"
        suffix="s"
        min={DURATION_BOUNDS_SEC.min}
        max={DURATION_BOUNDS_SEC.max}
        step={0.5}
        value={values.durationSec}
        onChange={(durationSec) => set({ durationSec })}
      />
      <div className="flex flex-col gap-1">
        <Heading>Frames per second</Heading>
        <ChipGroup label="Frames per second" chips={FPS_CHIPS} value={values.fps} onChange={(fps) => set({ fps })} />
      </div>
      <Button variant="primary" onClick={() => onApply(settingsPatch(values))}>
        Apply
      </Button>
    </div>
  )
}
