import { useRef, useState } from 'react'
import { Lock, LockOpen } from 'lucide-react'
import type { Project } from '@/model/project'
import { ContextMenu, MenuItem, MenuSeparator } from '@/ui'
import { ProjectCard, type ProjectCardActions } from './ProjectCard'
import { useRevealedCount } from './useRevealedCount'

export interface ProjectGridProps {
  projects: readonly Project[]
  /** The card actions of a project; the same object for the same project, so cards can skip rendering. */
  actionsFor(project: Project): ProjectCardActions
  /** A change (a new search) mounts the grid's cards over again from the top. */
  restartKey: string
}

/**
 * The project cards in list order, mounted a screenful at a time. One right-click menu serves the
 * whole grid: it opens on a card with that card's actions, and not on the space between cards.
 */
export function ProjectGrid({ projects, actionsFor, restartKey }: ProjectGridProps) {
  const count = useRevealedCount(projects.length, restartKey)
  const [menuFor, setMenuFor] = useState<Project>()
  const clickedCard = useRef<HTMLElement>(null)

  function canOpen(event: Event) {
    const card = event.target instanceof Element ? event.target.closest<HTMLElement>('[data-project-card]') : null
    const project = card && projects.find((p) => p.id === card.dataset.projectCard)
    if (!project) return false
    clickedCard.current = card
    setMenuFor(project)
    return true
  }

  const grid = (
    <div className="grid grid-cols-[repeat(auto-fill,minmax(260px,1fr))] gap-5">
      {projects.slice(0, count).map((project, index) => {
        const { onOpen, onDelete } = actionsFor(project)
        return <ProjectCard key={project.id} project={project} index={index} onOpen={onOpen} onDelete={onDelete} />
      })}
    </div>
  )
  return (
    <ContextMenu target={grid} canOpen={canOpen} finalFocus={clickedCard}>
      {menuFor && <ProjectMenuItems locked={Boolean(menuFor.locked)} {...actionsFor(menuFor)} />}
    </ContextMenu>
  )
}

function ProjectMenuItems({ locked, onOpen, onRename, onDuplicate, onSaveAsTemplate, onToggleLock, onDelete }: ProjectCardActions & { locked: boolean }) {
  return (
    <>
      <MenuItem onSelect={onOpen}>Open</MenuItem>
      <MenuItem onSelect={onRename}>Rename…</MenuItem>
      <MenuItem onSelect={onDuplicate}>Duplicate</MenuItem>
      <MenuItem onSelect={onSaveAsTemplate}>Save as template</MenuItem>
      <MenuItem onSelect={onToggleLock} icon={locked ? <LockOpen /> : <Lock />}>
        {locked ? 'Unlock' : 'Lock'}
      </MenuItem>
      <MenuSeparator />
      <MenuItem onSelect={onDelete} danger disabled={locked}>
        Delete
      </MenuItem>
    </>
  )
}
