import { Fragment } from 'react'
import { Plus } from 'lucide-react'
import { outputFormatsByPlatform, PLATFORM_LABELS, type OutputFormatPreset } from '@/templates/outputFormats'
import { Menu, MenuGroup, MenuItem, MenuSeparator } from '@/ui'
import { WHITE_PILL } from './ProjectsEmptyState'

/** The "New project" button and its menu of output formats, grouped by platform. */
export function NewProjectMenu({ onCreate }: { onCreate(format: OutputFormatPreset): void }) {
  const groups = [...outputFormatsByPlatform()].filter(([, formats]) => formats.length > 0)
  return (
    <Menu
      align="end"
      className="max-h-[70vh] w-60 overflow-y-auto"
      trigger={
        <button type="button" className="group/new relative">
          <span
            aria-hidden
            className="pointer-events-none absolute -inset-1 rounded-full opacity-0 blur-md transition-opacity group-hover/new:opacity-60"
            style={{ background: 'linear-gradient(120deg, #38bdf8, #a78bfa, #f472b6)' }}
          />
          <span className={WHITE_PILL}>
            <Plus className="size-4" />
            New project
          </span>
        </button>
      }
    >
      {groups.map(([platform, formats], i) => (
        <Fragment key={platform}>
          {i > 0 && <MenuSeparator />}
          <MenuGroup label={PLATFORM_LABELS[platform]}>
            {formats.map((format) => (
              <MenuItem key={format.id} className="h-auto py-1.5" onSelect={() => onCreate(format)}>
                <span className="flex flex-col">
                  <span>{format.name}</span>
                  <span className="text-[11px] text-[var(--text-3)]">{format.hint}</span>
                </span>
              </MenuItem>
            ))}
          </MenuGroup>
        </Fragment>
      ))}
    </Menu>
  )
}
