import type { RenderInputProps } from '@/composition/RenderInputProps'
import type { RenderPaths } from '@/export/types'
import { stageProjectAssets } from '@/export/stageProjectAssets'
import type { Project } from '@/model/project'
import { getVersion } from '@/platform/app'
import { exists, mkdir, readDir, remove, writeTextFile } from '@/platform/fs'
import { invoke } from '@/platform/invoke'
import { appCacheDir } from '@/platform/path'
import { assetBase } from '@/platform/runtime'
import { Command } from '@/platform/shell'
import { listAssets } from '@/storage/assets'
import { withCardPhotos } from './cardPhotos'
import { previewFrame } from './previewFrame'
import { pictureName, pictureSize, replacedPictures } from './stillPictures'

// The pictures of card stills in the cache folder: which exist (read once per page load, then kept
// up to date by the drawing runs of this page), their addresses, and the runs of the render worker
// that draw the missing ones in a process of their own, so the page never waits for them.

const FOLDER = 'card-stills'

interface PictureIndex {
  folder: string
  version: string
  names: Set<string>
}

let indexRead: Promise<PictureIndex | null> | undefined
let index: PictureIndex | null | undefined
const listeners = new Set<() => void>()
/** Cards waiting for their picture, by picture name; drawn in the next run. */
const waiting = new Map<string, Project>()
/** Pictures asked for in this page load (drawn, drawing or failed): each is drawn at most once. */
const asked = new Set<string>()
let running = false
let scheduleRun: ((run: () => void) => void) | undefined

/**
 * Reads which pictures exist, once per page load; answers null when the host has no cache folder
 * (then cards draw their stills live, as without pictures). Never fails.
 */
export function loadPictureIndex(): Promise<PictureIndex | null> {
  indexRead ??= (async () => {
    try {
      const [cache, version] = await Promise.all([appCacheDir(), getVersion()])
      const folder = `${cache}/${FOLDER}`
      const names = (await exists(folder)) ? (await readDir(folder)).filter((e) => e.isFile).map((e) => e.name) : []
      return { folder, version, names: new Set(names) }
    } catch (error) {
      console.warn('card pictures unavailable', error)
      return null
    }
  })().then((read) => {
    index = read
    notify()
    return read
  })
  return indexRead
}

/**
 * The address of the card's picture, null when there is none (yet), undefined while the index is
 * being read.
 */
export function pictureUrl(project: Pick<Project, 'id' | 'updatedAt'>): string | null | undefined {
  // pages that never read the index (the editor's panels) draw their stills live
  if (indexRead === undefined) return null
  if (index === undefined) return undefined
  if (index === null) return null
  const name = pictureName(project, index.version)
  return index.names.has(name) ? assetBase() + encodeURIComponent(`${index.folder}/${name}`) : null
}

/** Calls `listener` whenever pictures become known; answers the function that stops it. */
export function onPictures(listener: () => void): () => void {
  listeners.add(listener)
  return () => void listeners.delete(listener)
}

/**
 * Asks for the card's picture to be drawn. Runs start through `schedule` (the page puts them after
 * the stills on screen), one at a time, each with every card that asked meanwhile.
 */
export function requestPicture(project: Project, schedule: (run: () => void) => void): void {
  if (!index) return
  const name = pictureName(project, index.version)
  if (index.names.has(name) || asked.has(name)) return
  asked.add(name)
  waiting.set(name, project)
  scheduleRun = schedule
  if (!running) schedule(startRun)
}

function notify() {
  for (const listener of [...listeners]) listener()
}

function startRun() {
  if (running || waiting.size === 0 || !index) return
  running = true
  const batch = new Map(waiting)
  waiting.clear()
  drawPictures(index, batch)
    .catch((error) => console.warn('card pictures were not drawn', error))
    .finally(() => {
      running = false
      if (waiting.size > 0) scheduleRun?.(startRun)
    })
}

/** One run of the render worker over `batch`; each picture is known as soon as it is written. */
async function drawPictures(pictures: PictureIndex, batch: Map<string, Project>): Promise<void> {
  const paths = await invoke<RenderPaths>('prepare_render_bundle', { version: pictures.version })
  if (!(await exists(pictures.folder))) await mkdir(pictures.folder, { recursive: true })
  const stills = await Promise.all(
    [...batch].map(async ([name, project]) => {
      const props: RenderInputProps = { project: withCardPhotos(project), assetUrls: await stagedAssetUrls(project, paths.bundle_dir) }
      return { props, frame: previewFrame(project.durationInFrames), ...pictureSize(project.resolution), output: `${pictures.folder}/${name}` }
    }),
  )
  const job = `${pictures.folder}/job-${Date.now()}-${Math.random().toString(36).slice(2)}.json`
  await writeTextFile(job, JSON.stringify({ stills }))
  try {
    await runWorker(paths, job, (output) => {
      const name = output.slice(pictures.folder.length + 1)
      for (const old of replacedPictures(pictures.names, name)) {
        pictures.names.delete(old)
        remove(`${pictures.folder}/${old}`).catch(() => {})
      }
      pictures.names.add(name)
      notify()
    })
  } finally {
    await remove(job).catch(() => {})
  }
}

/** Media of stored projects is staged for the worker; templates and projects without media have none. */
async function stagedAssetUrls(project: Project, bundleDir: string): Promise<Record<string, string>> {
  const assets = await listAssets(project.id).catch(() => [])
  if (assets.length === 0) return {}
  return (await stageProjectAssets(project, bundleDir)).assetUrls
}

function runWorker(paths: RenderPaths, job: string, written: (output: string) => void): Promise<void> {
  const args = [paths.worker, `--serve-url=${paths.bundle_dir}`, `--stills=${job}`, '--gl=angle', `--shell-zip=${paths.shell_zip}`, `--shell-cache=${paths.shell_cache}`]
  const command = Command.sidecar('binaries/node', args)
  command.stdout.on('data', (line) => {
    let message: { type?: string; output?: string; message?: string }
    try {
      message = JSON.parse(line)
    } catch {
      return
    }
    if (message.type === 'still' && message.output) written(message.output)
    else if (message.type === 'still-error' || message.type === 'error') console.warn('a card picture was not drawn:', message.output ?? '', message.message)
  })
  return new Promise((resolve, reject) => {
    command.on('close', () => resolve())
    command.on('error', (message) => reject(new Error(message)))
    command.spawn().catch(reject)
  })
}
