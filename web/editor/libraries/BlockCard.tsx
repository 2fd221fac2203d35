import { useMemo, useState } from 'react'
import { Globe, Plus, Trash2, User } from 'lucide-react'
import { Tooltip } from '@/ui'
import type { Block } from '@/model/records'
import { blockPreviewProject } from '@/model/retime'
import type { ComponentType } from 'react'
import type { Project } from '@/model/project'

/** Draws a block's preview project; plays while `hover` is true. */
export type BlockPreviewComponent = ComponentType<{ project: Project; hover: boolean }>

export interface BlockCardProps {
  block: Block
  Preview: BlockPreviewComponent
  onInsert(): void
  onDelete?(): void
}

export function BlockCard({ block, Preview, onInsert, onDelete }: BlockCardProps) {
  const [hover, setHover] = useState(false)
  const preview = useMemo(() => blockPreviewProject(block), [block])
  const user = block.tier === 'user'
  return (
    <div className="flex flex-col gap-1.5" onPointerEnter={() => setHover(true)} onPointerLeave={() => setHover(false)}>
      <button
        type="button"
        title={`Insert "${block.name}" at the playhead`}
        onClick={onInsert}
        className="group relative w-full overflow-hidden rounded-lg border border-[var(--border-subtle)] bg-black hover:border-[var(--k-primary)]"
        style={{ aspectRatio: `${block.resolution.width} / ${block.resolution.height}` }}
      >
        <Preview project={preview} hover={hover} />
        <span
          title={user ? 'Your block' : 'Global block'}
          className="absolute left-1.5 top-1.5 flex items-center gap-1 rounded bg-black/65 px-1.5 py-0.5 text-[9px] font-semibold uppercase tracking-wide text-white [&_svg]:size-3"
        >
          {user ? <User aria-label="Your block" /> : <Globe aria-label="Global block" />}
          {block.category ?? ''}
        </span>
        <span className="absolute inset-x-0 bottom-0 flex items-center justify-center gap-1 bg-gradient-to-t from-black/80 to-transparent py-1.5 text-[11px] font-medium text-white opacity-0 group-hover:opacity-100 [&_svg]:size-3">
          <Plus /> Insert
        </span>
      </button>
      <div className="flex items-start gap-1.5">
        <span aria-hidden className="mt-1 size-2 shrink-0 rounded-full" style={{ background: block.accent ?? '#7C5CFF' }} />
        <div className="min-w-0 flex-1">
          <div className="truncate text-[12px] font-medium text-[var(--text-1)]">{block.name}</div>
          {block.tagline ? <div className="truncate text-[11px] text-[var(--text-3)]">{block.tagline}</div> : null}
        </div>
        {user && onDelete ? (
          <Tooltip content="Delete block">
            <button type="button" aria-label="Delete block" onClick={onDelete} className="rounded p-0.5 text-[var(--text-3)] hover:text-[var(--k-danger)] [&_svg]:size-3.5">
              <Trash2 />
            </button>
          </Tooltip>
        ) : null}
      </div>
    </div>
  )
}
