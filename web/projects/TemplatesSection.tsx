import { useRef, useState } from 'react'
import { useNavigate } from '@tanstack/react-router'
import { Plus, Sparkles } from 'lucide-react'
import type { Project } from '@/model/project'
import { createProject as newProjectDocument } from '@/model/project'
import { deleteProject, duplicateProject, saveProject } from '@/storage'
import { GLOBAL_TEMPLATES } from '@/templates/globalTemplates'
import { instantiateGlobalTemplate, templateToProject } from '@/templates/instantiate'
import { MenuItem, MenuSeparator, Tooltip, toast } from '@/ui'
import { ask, askText } from './pageDialogs'
import { GLOBAL_TEMPLATE_ACCENT, GLOBAL_TEMPLATE_TAGLINE, USER_TEMPLATE_ACCENT, USER_TEMPLATE_TAGLINE, shownTagline } from './library'
import { TemplateCard } from './TemplateCard'

export function TemplatesSectionHeader({ onNew }: { onNew(): void }) {
  return (
    <div className="mb-4 flex items-center justify-between">
      <h2 className="flex items-center gap-2 text-xs font-semibold uppercase tracking-[0.14em] text-[var(--text-2)]">
        <Sparkles className="size-3.5 text-sky-300" />
        Start from a template
      </h2>
      <Tooltip content="Create a new template">
        <button
          type="button"
          onClick={onNew}
          className="flex items-center gap-1.5 rounded-full border border-dashed border-[var(--border-strong)] px-3 py-1.5 text-xs font-medium text-[var(--text-2)] transition-colors hover:border-sky-400/60 hover:text-[var(--text-1)]"
        >
          <Plus className="size-3.5" />
          New template
        </button>
      </Tooltip>
    </div>
  )
}

export interface TemplatesSectionProps {
  userTemplates: readonly Project[]
  /** Called after the section changed the stored list. */
  onChanged(): void
}

/** The user's templates, then the built-in ones; a click makes a new project and opens it. */
export function TemplatesSection({ userTemplates, onChanged }: TemplatesSectionProps) {
  const navigate = useNavigate()
  const [busyKey, setBusyKey] = useState<string | null>(null)
  // the state updates too late to stop a second click in the same frame
  const busyRef = useRef<string | null>(null)

  const open = (projectId: string) => navigate({ to: '/editor/$projectId', params: { projectId } })

  async function startFrom(key: string, make: () => Promise<Project>) {
    if (busyRef.current) return
    busyRef.current = key
    setBusyKey(key)
    try {
      const project = await make()
      await saveProject(project)
      await open(project.id)
    } catch (error) {
      console.error('Failed to use template', error)
      toast('Could not create a project from this template', { kind: 'error', description: error instanceof Error ? error.message : String(error) })
      busyRef.current = null
      setBusyKey(null)
    }
  }

  const startFromUserTemplate = (template: Project) =>
    startFrom(`use:${template.id}`, async () => {
      const copy = await duplicateProject(template.id)
      if (!copy) throw new Error('clone failed')
      return templateToProject(copy)
    })

  async function newTemplate() {
    const project: Project = {
      ...newProjectDocument('New template'),
      isTemplate: true,
      templateMeta: { tagline: USER_TEMPLATE_TAGLINE, accent: USER_TEMPLATE_ACCENT },
    }
    await saveProject(project)
    await open(project.id)
  }

  async function editDetails(template: Project) {
    const name = await askText('Template name', template.name)
    if (name === null) return
    const tagline = await askText('Tagline', template.templateMeta?.tagline ?? '')
    if (tagline === null) return
    await saveProject({
      ...template,
      name: name.trim() || template.name,
      templateMeta: { accent: USER_TEMPLATE_ACCENT, ...template.templateMeta, tagline: tagline.trim() },
    })
    onChanged()
  }

  async function remove(template: Project) {
    if (!(await ask(`Delete template "${template.name}"?`))) return
    await deleteProject(template.id)
    onChanged()
  }

  const disabled = busyKey !== null
  return (
    <section className="mb-14">
      <TemplatesSectionHeader onNew={() => void newTemplate()} />
      <div className="grid grid-cols-[repeat(auto-fill,minmax(240px,1fr))] gap-5">
        {userTemplates.map((template, index) => (
          <TemplateCard
            key={template.id}
            project={template}
            index={index}
            tier="user"
            busy={busyKey === `use:${template.id}`}
            disabled={disabled}
            accent={template.templateMeta?.accent || USER_TEMPLATE_ACCENT}
            tagline={shownTagline(template, USER_TEMPLATE_TAGLINE)}
            onUse={() => void startFromUserTemplate(template)}
            quickEdit={() => void open(template.id)}
            quickDelete={() => void remove(template)}
            menu={
              <>
                <MenuItem onSelect={() => void startFromUserTemplate(template)}>Use template</MenuItem>
                <MenuItem onSelect={() => void open(template.id)}>Edit</MenuItem>
                <MenuItem onSelect={() => void editDetails(template)}>Edit details…</MenuItem>
                <MenuSeparator />
                <MenuItem onSelect={() => void remove(template)} danger>
                  Delete
                </MenuItem>
              </>
            }
          />
        ))}
        {GLOBAL_TEMPLATES.map((entry, i) => (
          <TemplateCard
            key={entry.slug}
            project={entry.project}
            index={userTemplates.length + i}
            tier="global"
            busy={busyKey === `use:${entry.slug}`}
            disabled={disabled}
            accent={entry.project.templateMeta?.accent || GLOBAL_TEMPLATE_ACCENT}
            tagline={shownTagline(entry.project, GLOBAL_TEMPLATE_TAGLINE)}
            onUse={() => void startFrom(`use:${entry.slug}`, async () => instantiateGlobalTemplate(entry.project))}
          />
        ))}
      </div>
    </section>
  )
}
