import { memo, useState } from 'react'
import { Clock, Layers, Lock, Trash2 } from 'lucide-react'
import type { Project } from '@/model/project'
import { TemplatePreview } from '@/templates/TemplatePreview'
import { Chip, LibraryCard, riseIn } from './LibraryCard'
import { durationLabel, layerCountLabel } from './library'
import { FIRST_CARDS } from './useRevealedCount'

export interface ProjectCardActions {
  onOpen(): void
  onDelete(): void
  onDuplicate(): void
  onSaveAsTemplate(): void
  onRename(): void
  onToggleLock(): void
}

export interface ProjectCardProps {
  project: Project
  index: number
  onOpen(): void
  onDelete(): void
}

/**
 * One of the user's projects: a live preview, its length and layer count, and its actions. Only the
 * first screenful rises in, one card after another; the cards below are mounted later, off screen,
 * and are in place before a scroll reaches them. Whether a card rises is settled when it mounts, so a
 * card that moves up the list after a refresh does not rise again. Its right-click menu is the grid's.
 */
export const ProjectCard = memo(function ProjectCard({ project, index, onOpen, onDelete }: ProjectCardProps) {
  const [hover, setHover] = useState(false)
  const [entrance] = useState(() => (index < FIRST_CARDS ? riseIn(index, 60) : undefined))
  const locked = Boolean(project.locked)
  return (
    <LibraryCard
      aria-label={project.name}
      data-project-card={project.id}
      style={entrance}
      onPointerEnter={() => setHover(true)}
      onPointerLeave={() => setHover(false)}
      onClick={onOpen}
      onKeyDown={(e) => {
        if (e.key === 'Enter') onOpen()
      }}
      preview={
        <>
          <TemplatePreview project={project} hover={hover} />
          <div className="pointer-events-none absolute inset-x-0 bottom-0 h-20 bg-[linear-gradient(to_top,rgba(0,0,0,0.55),transparent)]" />
          <div className="absolute right-3 top-3">
            <Chip className="border-white/10 bg-black/50 text-white/90">
              <Clock className="size-3" />
              {durationLabel(project)}
            </Chip>
          </div>
          <div className="absolute left-3 top-3">
            {locked ? (
              <Chip className="border-amber-400/30 bg-amber-500/15 text-amber-200">
                <Lock className="size-3" />
                Locked
              </Chip>
            ) : (
              // pulses and blurs what is behind it only while shown: hundreds of cards doing so
              // unseen keep the page busy and make a compositor layer each
              <Chip className="border-sky-400/30 bg-sky-500/15 text-sky-200 opacity-0 backdrop-blur-none transition-opacity group-hover:opacity-100 group-hover:backdrop-blur-md">
                <span className="size-1.5 rounded-full bg-sky-400 group-hover:animate-pulse" />
                Preview
              </Chip>
            )}
          </div>
        </>
      }
      footer={
        <>
          <div className="min-w-0 flex-1">
            <div className="truncate text-[15px] font-medium text-[var(--text-1)]">{project.name}</div>
            <div className="mt-0.5 flex items-center gap-1 text-xs text-[var(--text-3)]">
              <Layers className="size-3" />
              {layerCountLabel(project.layers.length)}
            </div>
          </div>
          {!locked && (
            <button
              type="button"
              aria-label="Delete project"
              className="rounded-md p-1.5 text-[var(--text-3)] opacity-0 transition-opacity hover:bg-red-500/10 hover:text-[var(--k-danger)] focus-visible:opacity-100 group-hover:opacity-100"
              onClick={(e) => {
                e.stopPropagation()
                onDelete()
              }}
            >
              <Trash2 className="size-4" />
            </button>
          )}
        </>
      }
    />
  )
})
