import type { Project } from '@/model/project'
import { ProjectCard, type ProjectCardActions } from './ProjectCard'
import { useRevealedCount } from './useRevealedCount'

export interface ProjectGridProps {
  projects: readonly Project[]
  /** The card actions of a project; the same object for the same project, so cards can skip rendering. */
  actionsFor(project: Project): ProjectCardActions
  /** A change (a new search) mounts the grid's cards over again from the top. */
  restartKey: string
}

/** The project cards in list order, mounted a screenful at a time. */
export function ProjectGrid({ projects, actionsFor, restartKey }: ProjectGridProps) {
  const count = useRevealedCount(projects.length, restartKey)
  return (
    <div className="grid grid-cols-[repeat(auto-fill,minmax(260px,1fr))] gap-5">
      {projects.slice(0, count).map((project, index) => (
        <ProjectCard key={project.id} project={project} index={index} {...actionsFor(project)} />
      ))}
    </div>
  )
}
