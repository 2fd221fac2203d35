import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { createProject } from '../../web/model/project'
import { GLOBAL_TEMPLATES } from '../../web/templates/globalTemplates'

/** Writes `count` projects with real content into the data folder: each a copy of a built-in template under its own folder. */
export function seedProjects(dataDir: string, count: number): void {
  for (let i = 0; i < count; i++) {
    const template = GLOBAL_TEMPLATES[i % GLOBAL_TEMPLATES.length].project
    const project = { ...structuredClone(template), ...createProject(`Project ${i + 1}`), layers: template.layers, isTemplate: false }
    delete project.templateMeta
    const dir = join(dataDir, 'projects', project.id)
    mkdirSync(dir, { recursive: true })
    writeFileSync(join(dir, 'project.json'), JSON.stringify(project))
  }
}
