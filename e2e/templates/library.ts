// Every built-in block (as its preview project) and every built-in template, for whole-library checks.
import type { Project } from '../../web/model/project'
import { blockPreviewProject } from '../../web/model/retime'
import { BUILT_IN_BLOCKS } from '../../web/templates/blocks'
import { GLOBAL_TEMPLATES } from '../../web/templates/globalTemplates'

export interface LibraryItem {
  /** The block id, or the template's slug. */
  id: string
  kind: 'block' | 'template'
  project: Project
}

export const LIBRARY: readonly LibraryItem[] = [
  ...BUILT_IN_BLOCKS.map((b) => ({ id: b.id, kind: 'block' as const, project: blockPreviewProject(b) })),
  ...GLOBAL_TEMPLATES.map((t) => ({ id: t.slug, kind: 'template' as const, project: t.project })),
]
