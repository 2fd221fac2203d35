import { useState, type ReactNode } from 'react'
import { ArrowRight, Globe, Pencil, Trash2, Users } from 'lucide-react'
import type { Project } from '@/model/project'
import { projectOrientation } from '@/templates/instantiate'
import { TemplatePreview } from '@/templates/TemplatePreview'
import { ContextMenu, Tooltip, cn } from '@/ui'
import { Chip, LibraryCard, riseIn } from './LibraryCard'

export interface TemplateCardProps {
  project: Project
  index: number
  busy: boolean
  disabled: boolean
  tier: 'user' | 'global'
  accent: string
  tagline: string
  onUse(): void
  /** The right-click menu's items (user templates). */
  menu?: ReactNode
  quickEdit?(): void
  quickDelete?(): void
}

/** A template with its tier and orientation; a click makes a project from it. */
export function TemplateCard({ project, index, busy, disabled, tier, accent, tagline, onUse, menu, quickEdit, quickDelete }: TemplateCardProps) {
  const [hover, setHover] = useState(false)
  const card = (
    <LibraryCard
      aria-label={project.name}
      data-template-card={project.id}
      data-tier={tier}
      disabled={disabled}
      style={riseIn(index, 50)}
      onPointerEnter={() => setHover(true)}
      onPointerLeave={() => setHover(false)}
      onClick={() => {
        if (!disabled) onUse()
      }}
      onKeyDown={(e) => {
        if (e.key === 'Enter' && !disabled) onUse()
      }}
      preview={
        <>
          <TemplatePreview project={project} hover={hover && !disabled} />
          <div className="pointer-events-none absolute inset-x-0 bottom-0 h-16 bg-[linear-gradient(to_top,rgba(0,0,0,0.6),transparent)]" />
          <div className="absolute right-3 top-3 flex gap-1.5">
            {tier === 'global' ? (
              <Chip className="border-violet-300/40 bg-violet-950/85 text-violet-100 shadow-sm shadow-black/40">
                <Globe className="size-3" />
                Global
              </Chip>
            ) : (
              <Chip className="border-sky-300/40 bg-sky-950/85 text-sky-100 shadow-sm shadow-black/40">
                <Users className="size-3" />
                Mine
              </Chip>
            )}
            <Chip className="border-white/15 bg-black/70 text-white/90 shadow-sm shadow-black/40">{projectOrientation(project) === 'portrait' ? '9:16' : '16:9'}</Chip>
          </div>
          {(quickEdit || quickDelete) && (
            <div className="absolute left-3 top-3 flex gap-1.5 opacity-0 transition-opacity group-hover:opacity-100">
              {quickEdit && <QuickButton label="Edit template" icon={<Pencil className="size-3.5" />} onPress={quickEdit} />}
              {quickDelete && <QuickButton label="Delete template" icon={<Trash2 className="size-3.5" />} onPress={quickDelete} danger />}
            </div>
          )}
          <div className={cn('absolute bottom-3 left-3 transition-opacity group-hover:opacity-100', busy ? 'opacity-100' : 'opacity-0')}>
            <Chip className="border-white/15 bg-white/90 text-black">
              {busy ? 'Creating…' : 'Use template'}
              {!busy && <ArrowRight className="size-3" />}
            </Chip>
          </div>
        </>
      }
      footer={
        <>
          <span className="size-2 shrink-0 rounded-full" style={{ background: accent, boxShadow: `0 0 10px ${accent}` }} />
          <div className="min-w-0 flex-1">
            <div className="truncate text-[15px] font-medium text-[var(--text-1)]">{project.name}</div>
            <div className="truncate text-xs text-[var(--text-3)]">{tagline}</div>
          </div>
        </>
      }
    />
  )
  return menu ? <ContextMenu target={card}>{menu}</ContextMenu> : card
}

function QuickButton({ label, icon, onPress, danger }: { label: string; icon: ReactNode; onPress(): void; danger?: boolean }) {
  return (
    <Tooltip content={label}>
      <button
        type="button"
        aria-label={label}
        className={cn(
          'flex size-7 items-center justify-center rounded-full border border-white/15 bg-black/60 text-white/80 backdrop-blur-md transition-colors hover:text-white',
          danger && 'hover:border-red-400/40 hover:text-[var(--k-danger)]',
        )}
        onClick={(e) => {
          e.stopPropagation()
          onPress()
        }}
      >
        {icon}
      </button>
    </Tooltip>
  )
}
