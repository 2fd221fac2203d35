import { useState } from 'react'
import { SlidersHorizontal } from 'lucide-react'
import { useProjectStore } from '@/store/useProjectStore'
import { Button } from '@/ui/Button'
import { Popover } from '@/ui/Popover'
import { ProjectSettingsForm } from './ProjectSettingsForm'
import { resetOnceTips } from '@/editor/session'

/** The header's project settings panel; closing it drops what was not applied. */
export function ProjectSettingsMenu() {
  const [open, setOpen] = useState(false)
  const width = useProjectStore((s) => s.project?.resolution.width ?? 0)
  const height = useProjectStore((s) => s.project?.resolution.height ?? 0)
  const fps = useProjectStore((s) => s.project?.fps ?? 30)
  const durationInFrames = useProjectStore((s) => s.project?.durationInFrames ?? 0)
  const patchProject = useProjectStore((s) => s.patchProject)
  return (
    <Popover
      open={open}
      onOpenChange={setOpen}
      label="Project settings"
      tooltip="Project settings"
      className="w-72"
      trigger={
        <Button variant="ghost" size="icon" aria-label="Project settings">
          <SlidersHorizontal />
        </Button>
      }
    >
      <div className="flex flex-col gap-3">
        <div className="text-xs font-semibold text-[var(--text-1)]">Project settings</div>
        {open ? (
          <ProjectSettingsForm
            // rebuilt whenever the stored settings change
            key={`${width}x${height}@${fps}/${durationInFrames}`}
            project={{ resolution: { width, height }, fps, durationInFrames }}
            onApply={(patch) => {
              patchProject(patch)
              setOpen(false)
            }}
          />
        ) : null}
        <div className="h-px bg-[var(--border-subtle)]" />
        <button type="button" onClick={resetOnceTips} className="rounded-md px-2 py-1 text-left text-xs text-[var(--text-2)] hover:bg-[var(--bg-4)]">
          Reset onboarding hints
        </button>
        <div aria-disabled="true" className="px-2 text-xs text-[var(--text-3)]">
          {width} × {height} · {fps} fps
        </div>
      </div>
    </Popover>
  )
}
