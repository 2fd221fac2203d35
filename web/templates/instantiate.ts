import type { Project } from '@/model/project'

/** A new project id: a random UUID where the page offers one, else the time and random base-36 digits. */
export function newProjectId(): string {
  const uuid = globalThis.crypto?.randomUUID?.()
  return uuid ?? `${Date.now()}-${Math.random().toString(36).slice(2)}`
}

export type ProjectOrientation = 'portrait' | 'landscape'

export function projectOrientation(project: Pick<Project, 'resolution'>): ProjectOrientation {
  return project.resolution.height >= project.resolution.width ? 'portrait' : 'landscape'
}

/** The name without a trailing "template" (any case, with the blanks around it); unchanged when nothing would be left. */
export function nameWithoutTemplate(name: string): string {
  const stripped = name.replace(/\s*template\s*$/i, '').trim()
  return stripped || name
}

/** The project flags of a template dropped: a plain, unlocked project stamped `now`. */
function asProject(template: Project, id: string, now: number): Project {
  const { templateMeta: _meta, ...rest } = template
  return { ...rest, id, name: nameWithoutTemplate(template.name), isTemplate: false, locked: false, createdAt: now, updatedAt: now }
}

/** A new, unsaved project copied from a built-in template, under a new id. */
export function instantiateGlobalTemplate(template: Project): Project {
  const now = Date.now()
  const copy = JSON.parse(JSON.stringify(template)) as Project
  return asProject(copy, newProjectId(), now)
}

/** A freshly duplicated user template turned into a project; its id and content stay. */
export function templateToProject(project: Project): Project {
  return asProject(project, project.id, Date.now())
}
