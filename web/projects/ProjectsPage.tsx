import { useCallback, useEffect, useMemo, useState } from 'react'
import { useNavigate } from '@tanstack/react-router'
import { Search } from 'lucide-react'
import type { Project } from '@/model/project'
import { createProject, deleteProject, duplicateProject, listProjects, saveProject } from '@/storage'
import { OUTPUT_FORMATS, type OutputFormatPreset } from '@/templates/outputFormats'
import { loadPictureIndex } from '@/templates/stillPictureStore'
import { StillsHeld } from '@/templates/useStillTurn'
import { Toaster, TooltipProvider } from '@/ui'
import { FirstRunSplash } from './FirstRunSplash'
import { keepUnchanged, nextProjectName, renamedTo, searchProjects, splitLibrary, USER_TEMPLATE_ACCENT, USER_TEMPLATE_TAGLINE } from './library'
import { NewProjectMenu } from './NewProjectMenu'
import { ask, askText, tell } from './pageDialogs'
import { PageBackdrop } from './PageBackdrop'
import type { ProjectCardActions } from './ProjectCard'
import { ProjectGrid } from './ProjectGrid'
import { ProjectsEmptyState } from './ProjectsEmptyState'
import { TemplatesSection } from './TemplatesSection'

/**
 * The project library at /projects: templates to start from and the user's projects. `firstRead` is
 * a list read already under way when the page mounts.
 */
export function ProjectsPage({ firstRead: started }: { firstRead?: Promise<Project[]> }) {
  const navigate = useNavigate()
  const [projects, setProjects] = useState<Project[] | undefined>(undefined)
  const [query, setQuery] = useState('')

  // Without a read under way, the first one starts while the page first renders rather than after
  // its first paint: the list is what the page waits for, so nothing should go before it.
  // Which card pictures exist is known before any card shows, so a card that has one never draws live.
  const [firstRead] = useState(() => Promise.all([started ?? listProjects(), loadPictureIndex()]).then(([list]) => list))
  const refresh = useCallback(async (read = listProjects()) => {
    const fresh = await read
    setProjects((shown) => keepUnchanged(shown, fresh))
  }, [])
  useEffect(() => {
    void refresh(firstRead)
  }, [refresh, firstRead])

  const { userTemplates, ownProjects } = useMemo(() => splitLibrary(projects ?? []), [projects])
  const shown = projects ? searchProjects(ownProjects, query) : undefined
  const open = useCallback((projectId: string) => navigate({ to: '/editor/$projectId', params: { projectId } }), [navigate])

  async function newProject(format: OutputFormatPreset = OUTPUT_FORMATS[0]) {
    const project = await createProject(nextProjectName(projects), { width: format.width, height: format.height })
    await open(project.id)
  }

  // Every action names the project by its listed id, which storage takes from its folder. A project
  // keeps its actions object while it is listed unchanged, so its card skips rendering.
  const actionsFor = useMemo(() => {
    const made = new WeakMap<Project, ProjectCardActions>()
    const actions = (project: Project): ProjectCardActions => ({
      onOpen: () => void open(project.id),
      onRename: async () => {
        const name = renamedTo(project.name, await askText('Rename project', project.name))
        if (name === undefined) return
        await saveProject({ ...project, name })
        await refresh()
      },
      onDuplicate: async () => {
        await duplicateProject(project.id)
        await refresh()
      },
      onSaveAsTemplate: async () => {
        const copy = await duplicateProject(project.id)
        if (!copy) return
        await saveProject({
          ...copy,
          name: `${project.name} template`,
          isTemplate: true,
          templateMeta: { tagline: USER_TEMPLATE_TAGLINE, accent: USER_TEMPLATE_ACCENT },
        })
        await refresh()
      },
      onToggleLock: async () => {
        await saveProject({ ...project, locked: !project.locked })
        await refresh()
      },
      onDelete: async () => {
        if (project.locked) return tell('This project is locked. Unlock it before deleting.')
        if (!(await ask(`Delete "${project.name}"?`))) return
        await deleteProject(project.id)
        await refresh()
      },
    })
    return (project: Project) => {
      let entry = made.get(project)
      if (!entry) made.set(project, (entry = actions(project)))
      return entry
    }
  }, [open, refresh])

  return (
    <TooltipProvider>
      <FirstRunSplash />
      <PageBackdrop />
      <div className="drag-region fixed inset-x-0 top-0 z-10 h-10" />
      <main className="relative mx-auto w-full max-w-[1152px] px-10 pb-24 pt-20">
        <header className="mb-14 flex flex-wrap items-center justify-between gap-6">
          <div className="flex items-center gap-5">
            <Logo />
            <div>
              <h1 className="text-[42px] font-semibold leading-tight tracking-tight text-[var(--text-1)]">Vellorand</h1>
              <p className="text-[15px] text-[var(--text-2)]">Polished app videos, without motion design.</p>
            </div>
          </div>
          <div className="no-drag flex items-center gap-3">
            <label className="relative flex items-center">
              <Search aria-hidden className="pointer-events-none absolute left-3 z-10 size-4 text-[var(--text-3)]" />
              <input
                type="search"
                value={query}
                onChange={(e) => setQuery(e.target.value)}
                placeholder="Search projects"
                aria-label="Search projects"
                className="h-9 w-56 rounded-full border border-[var(--border-default)] bg-[var(--bg-2)]/80 pl-9 pr-3 text-sm text-[var(--text-1)] outline-none backdrop-blur placeholder:text-[var(--text-3)] focus:border-sky-400/60"
              />
            </label>
            <NewProjectMenu onCreate={(format) => void newProject(format)} />
          </div>
        </header>

        {/* the template stills wait for the first list read, which they would otherwise slow down */}
        <StillsHeld.Provider value={projects === undefined}>
          <TemplatesSection userTemplates={userTemplates} onChanged={() => void refresh()} />
        </StillsHeld.Provider>

        {shown === undefined ? (
          <div className="grid grid-cols-[repeat(auto-fill,minmax(260px,1fr))] gap-5" aria-busy="true">
            {[0, 1, 2].map((i) => (
              <div key={i} className="aspect-[4/3] animate-pulse rounded-2xl bg-[var(--bg-2)]" />
            ))}
          </div>
        ) : shown.length === 0 && query === '' ? (
          <ProjectsEmptyState onCreate={() => void newProject()} />
        ) : shown.length === 0 ? (
          <div className="rounded-2xl border border-dashed border-[var(--border-default)] px-6 py-12 text-center text-sm text-[var(--text-2)]">
            No projects match “{query}”.
          </div>
        ) : (
          <section>
            <h2 className="mb-4 text-xs font-semibold uppercase tracking-[0.14em] text-[var(--text-2)]">
              {shown.length === ownProjects.length ? 'Recent projects' : `${shown.length} of ${ownProjects.length}`}
            </h2>
            <ProjectGrid projects={shown} actionsFor={actionsFor} restartKey={query} />
          </section>
        )}
      </main>
      <Toaster />
    </TooltipProvider>
  )
}

function Logo() {
  return (
    <div className="relative size-14 shrink-0">
      <div
        aria-hidden
        className="absolute -inset-2 rounded-[22px] opacity-55 blur-xl"
        style={{ background: 'conic-gradient(from 200deg, rgba(56,189,248,0.6), rgba(139,92,246,0.5), rgba(244,114,182,0.4), rgba(56,189,248,0.6))' }}
      />
      <div
        role="img"
        aria-label="Vellorand"
        className="relative size-14 overflow-hidden rounded-2xl border border-white/10 bg-cover bg-center"
        style={{ backgroundImage: 'url(/images/logo.png)' }}
      />
    </div>
  )
}
