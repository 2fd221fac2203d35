import { createProject as newProjectDocument } from '@/model/project'
import type { Project, Resolution } from '@/model/project'
import { isCurrentForm, migrateProject } from '@/model/migrate'
import { readJsonRecovering, writeJsonAtomic, copyFileAtomic } from './atomic'
import { isSafeExt, isSafeId, assertSafeId } from './ids'
import { PROJECTS_DIR, assetFile, assetListFile, assetsDir, cursorFile, peaksFile, projectDir, projectFile } from './paths'
import { serialized } from './serial'
import { storageFs } from './storageFs'
import { listAssets } from './assets'
import { mapBounded } from './bounded'

/** Project documents read at a time while listing. */
const LIST_READS_IN_FLIGHT = 8

/**
 * A project's id is the name of its folder, whatever its document says; a document without a
 * usable name is shown under that folder name.
 */
function withFolderId(project: Project, projectId: string): Project {
  const named = typeof project.name === 'string' && project.name.trim() !== ''
  if (project.id === projectId && named) return project
  return { ...project, id: projectId, name: named ? project.name : projectId }
}

/**
 * Reads and migrates a project; undefined when its document does not exist. `readFirst` (for the
 * folders a listing found, whose documents are nearly always there) reads without asking first;
 * an id from elsewhere, such as an address, is checked first, so that a missing project is no
 * failed request.
 */
export async function loadProject(projectId: string, { readFirst = false } = {}): Promise<Project | undefined> {
  if (!isSafeId(projectId)) return undefined
  const document = await readJsonRecovering(projectFile(projectId), { readFirst })
  if (document === undefined) return undefined
  return withFolderId(migrateProject(document as Project), projectId)
}

/**
 * Loads a project for editing, which writes its current form back. When the stored form is not
 * the current one (an earlier version, or a damaged document that migrating repairs with loss),
 * its bytes are first kept beside it as "project.original-N.json" under a number not yet taken,
 * so no write ever replaces them.
 */
export async function openProject(projectId: string): Promise<Project | undefined> {
  if (!isSafeId(projectId)) return undefined
  const document = await readJsonRecovering(projectFile(projectId))
  if (document === undefined) return undefined
  const migrated = migrateProject(document as Project)
  const project = withFolderId(migrated, projectId)
  if (project !== migrated || !isCurrentForm(document)) await keepOriginal(projectId)
  return project
}

const originalFile = (projectId: string, n: number) => `${projectDir(projectId)}/project.original-${n}.json`

async function keepOriginal(projectId: string): Promise<void> {
  const fs = storageFs()
  let n = 1
  while (await fs.exists(originalFile(projectId, n))) n++
  await copyFileAtomic(projectFile(projectId), originalFile(projectId, n))
}

/** Writes the project atomically with `updatedAt` set to now; the caller's object is not changed. */
export async function saveProject(project: Project): Promise<void> {
  assertSafeId(project.id, 'project')
  await writeJsonAtomic(projectFile(project.id), { ...project, updatedAt: Date.now() }, projectDir(project.id))
}

/** Every stored project, migrated, newest first; unreadable ones are skipped with a warning. */
export async function listProjects(): Promise<Project[]> {
  const fs = storageFs()
  await fs.mkdir(PROJECTS_DIR)
  const folders = (await fs.readDir(PROJECTS_DIR)).filter((e) => e.isDirectory)
  const loaded = await mapBounded(folders, LIST_READS_IN_FLIGHT, async ({ name }) => {
    try {
      if (!isSafeId(name)) throw new Error('unusable folder name')
      return await loadProject(name, { readFirst: true })
    } catch (error) {
      console.warn(`failed to read project ${name}`, error)
      return undefined
    }
  })
  const projects = loaded.filter((p): p is Project => p !== undefined)
  // Array.prototype.sort is stable: equal stamps keep folder order.
  return projects.sort((a, b) => b.updatedAt - a.updatedAt)
}

/** Makes a new project document and stores it. */
export async function createProject(name?: string, resolution?: Resolution): Promise<Project> {
  const project = newProjectDocument(name, resolution)
  await saveProject(project)
  return project
}

function newProjectId(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID()
  return `${Date.now()}-${Math.random().toString(36).slice(2)}`
}

/**
 * Copies a project with its media and side files under a new id; the copy is unlocked and
 * named "<name> copy". Media are copied by the host, never read into the page.
 */
export async function duplicateProject(projectId: string): Promise<Project | undefined> {
  const source = await loadProject(projectId)
  if (!source) return undefined
  const fs = storageFs()
  const id = newProjectId()
  await fs.mkdir(assetsDir(id))

  const assets = await listAssets(projectId)
  for (const asset of assets) {
    if (!isSafeId(asset.id) || !isSafeExt(asset.ext)) {
      console.warn(`skipped the files of asset ${JSON.stringify(asset.id)} while duplicating ${projectId}`)
      continue
    }
    const pairs = [
      [assetFile(projectId, asset.id, asset.ext), assetFile(id, asset.id, asset.ext)],
      [cursorFile(projectId, asset.id), cursorFile(id, asset.id)],
      [peaksFile(projectId, asset.id), peaksFile(id, asset.id)],
    ]
    for (const [from, to] of pairs) if (await fs.exists(from)) await copyFileAtomic(from, to)
  }
  if (assets.length > 0) await writeJsonAtomic(assetListFile(id), assets.map((a) => ({ ...a, projectId: id })))

  const now = Date.now()
  const copy: Project = { ...source, id, name: `${source.name} copy`, locked: false, createdAt: now, updatedAt: now }
  await saveProject(copy)
  return copy
}

type DeletionListener = (projectId: string) => void
const deletionListeners = new Set<DeletionListener>()

/** Called before a project is deleted, so that no pending write brings it back. */
export function onProjectDeleting(listener: DeletionListener): () => void {
  deletionListeners.add(listener)
  return () => deletionListeners.delete(listener)
}

/**
 * Removes the project's folder with everything in it, after any change of its asset list and
 * any write of its document in progress, so that neither recreates the folder afterwards.
 */
export async function deleteProject(projectId: string): Promise<void> {
  assertSafeId(projectId, 'project')
  for (const listener of deletionListeners) listener(projectId)
  await serialized(`assets:${projectId}`, () =>
    serialized(`path:${projectFile(projectId)}`, async () => {
      const fs = storageFs()
      const dir = projectDir(projectId)
      if (await fs.exists(dir)) await fs.remove(dir)
    }),
  )
}
