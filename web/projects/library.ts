import type { Project } from '@/model/project'

/** Tagline and accent of a template made on the projects page, and shown for one without them. */
export const USER_TEMPLATE_TAGLINE = 'My template'
export const USER_TEMPLATE_ACCENT = '#38bdf8'
export const GLOBAL_TEMPLATE_TAGLINE = 'Global template'
export const GLOBAL_TEMPLATE_ACCENT = '#a78bfa'

export interface LibraryLists {
  userTemplates: Project[]
  ownProjects: Project[]
}

/** Splits the stored list into the user's templates and their projects, both in list order. */
export function splitLibrary(projects: readonly Project[]): LibraryLists {
  const userTemplates: Project[] = []
  const ownProjects: Project[] = []
  for (const p of projects) (p.isTemplate ? userTemplates : ownProjects).push(p)
  return { userTemplates, ownProjects }
}

/** Projects whose name holds the query, ignoring case and blanks around the query. */
export function searchProjects(projects: readonly Project[], query: string): readonly Project[] {
  const q = query.trim().toLowerCase()
  if (!q) return projects
  return projects.filter((p) => p.name.toLowerCase().includes(q))
}

/** The name of a new project: one past the number listed, templates included. */
export function nextProjectName(listed: readonly Project[] | undefined): string {
  return `Project ${(listed?.length ?? 0) + 1}`
}

/** The new name a rename answer asks for, or undefined when nothing should be stored. */
export function renamedTo(current: string, answer: string | null | undefined): string | undefined {
  const name = answer?.trim()
  if (!name || name === current) return undefined
  return name
}

/** "10.0s" for 600 frames at 60 fps. */
export function durationLabel(project: Pick<Project, 'durationInFrames' | 'fps'>): string {
  return `${(project.durationInFrames / project.fps).toFixed(1)}s`
}

export function layerCountLabel(count: number): string {
  return `${count} ${count === 1 ? 'layer' : 'layers'}`
}

/** The tagline a card shows; an empty stored tagline shows the default. */
export function shownTagline(project: Pick<Project, 'templateMeta'>, fallback: string): string {
  return project.templateMeta?.tagline || fallback
}

/**
 * A fresh read of the list with every project whose stamp did not move replaced by the object
 * already shown, so that unchanged cards keep their props and skip rendering. Every save stamps
 * `updatedAt`, so an unchanged stamp means an unchanged document.
 */
export function keepUnchanged(shown: readonly Project[] | undefined, fresh: Project[]): Project[] {
  if (!shown) return fresh
  const byId = new Map(shown.map((p) => [p.id, p]))
  return fresh.map((p) => {
    const old = byId.get(p.id)
    return old && old.updatedAt === p.updatedAt ? old : p
  })
}
