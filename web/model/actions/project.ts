import type { Background, Project, UiLayout } from '../project'

/** Merges keys into the project. */
export const patchProject = (p: Project, patch: Partial<Project>, now: number): Project => ({ ...p, ...patch, updatedAt: now })

/** Merges keys into the editor layout. */
export const patchUI = (p: Project, patch: Partial<UiLayout>, now: number): Project => ({
  ...p,
  ui: { ...p.ui, ...patch },
  updatedAt: now,
})

export type UiToggle = 'sidebarCollapsed' | 'inspectorCollapsed' | 'timelineCollapsed'
export const toggleUI = (p: Project, key: UiToggle, now: number) => patchUI(p, { [key]: !p.ui[key] }, now)

export const setBackground = (p: Project, background: Background, now: number) => patchProject(p, { background }, now)

/** Changes the selection only; not an edit, so `updatedAt` stays. */
export const selectLayer = (p: Project, id: string | null): Project =>
  p.selectedLayerId === id ? p : { ...p, selectedLayerId: id }
