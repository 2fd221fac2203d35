import type { Project } from '@/model/project'
import { getVersion } from '@/platform/app'
import { exists, mkdir, readTextFile, writeTextFile } from '@/platform/fs'
import { invoke } from '@/platform/invoke'
import { appLocalDataDir, join } from '@/platform/path'
import { Command } from '@/platform/shell'
import type { CursorTrack } from '@/model/records'
import { developerArgs, DEV_RENDERER_CLI, exportScale, isMuted, productionArgs, renderConcurrency, type RenderJob } from './renderArgs'
import { developerProgress, NO_VIDEO_FILE, splitLines, workerLine, workerResult, type WorkerState } from './renderOutput'
import { retimeProject } from './retimeProject'
import { stageProjectAssets } from './stageProjectAssets'
import type { ExportEvent, ExportOptions, LogStream, RenderPaths } from './types'

type Emit = (event: ExportEvent) => void

/**
 * Runs a whole export: bundle, staged media, render-input file, the renderer as a child process.
 * Calls `onEvent` with "starting", logs, progress and one final "done" or "error". Failures before the
 * render's own result (a refused command, a file error, a child that cannot start) reject instead.
 */
export async function runExport(project: Project, options: ExportOptions, onEvent: Emit): Promise<void> {
  running++
  try {
    await exportProject(project, options, onEvent)
  } finally {
    running--
  }
}

let running = 0

/** True while an export of this page renders (quitting now would kill its renderer). */
export function isExportRunning(): boolean {
  return running > 0
}

async function exportProject(project: Project, options: ExportOptions, onEvent: Emit): Promise<void> {
  onEvent({ kind: 'starting' })
  let paths: RenderPaths | null = null
  try {
    paths = await invoke<RenderPaths>('prepare_render_bundle', { version: await getVersion() })
  } catch (error) {
    onEvent({ kind: 'log', line: `render sidecar unavailable, using dev path: ${errorText(error)}`, stream: 'stderr' })
  }
  const root = paths ? paths.bundle_dir : await invoke<string>('vellorand_project_root')
  const browser = paths ? null : await findDevBrowser(root, onEvent)

  const { assetUrls, cursorTrackUrls } = await stageProjectAssets(project, root)
  const retimed = retimeProject(project, options.fps)
  const scale = exportScale(options.resolution, project.resolution)
  const cursorTracks: Record<string, CursorTrack> = {}
  for (const [assetId, url] of Object.entries(cursorTrackUrls)) {
    try {
      cursorTracks[assetId] = JSON.parse(await readTextFile(root + url)) as CursorTrack
    } catch (error) {
      throw new Error(`the cursor track of recording ${assetId} could not be read: ${errorText(error)}`, { cause: error })
    }
  }

  const local = await appLocalDataDir()
  const tmpDir = await join(local, 'export-tmp')
  if (!(await exists(tmpDir))) await mkdir(tmpDir, { recursive: true })
  const propsPath = await join(tmpDir, `props-${Date.now()}.json`)
  await writeTextFile(propsPath, JSON.stringify({ project: retimed, assetUrls, cursorTracks }))

  const exportsDir = await join(local, 'exports')
  await mkdir(exportsDir, { recursive: true })
  const job: RenderJob = {
    propsPath,
    output: options.outputPath,
    scale,
    concurrency: renderConcurrency(globalThis.navigator?.hardwareConcurrency),
    muted: isMuted(project),
  }
  if (paths) {
    job.output = await join(exportsDir, lastSegment(options.outputPath))
    await runRenderWorker(paths, options, job, retimed.durationInFrames, onEvent)
  } else {
    await runDeveloperRender(root, options, job, browser, retimed.durationInFrames, onEvent)
  }
}

async function runRenderWorker(paths: RenderPaths, options: ExportOptions, job: RenderJob, duration: number, onEvent: Emit) {
  onEvent({ kind: 'log', line: '$ node worker (sidecar)', stream: 'stdout' })
  const command = Command.sidecar('binaries/node', productionArgs(paths, options, job))
  const state: WorkerState = { failure: null, finished: false }
  const handle = (stream: LogStream) => (text: string) => {
    for (const line of text.split('\n')) {
      if (line.trim() === '') continue
      for (const event of workerLine(line, stream, duration, state)) onEvent(event)
    }
  }
  command.stdout.on('data', handle('stdout'))
  command.stderr.on('data', handle('stderr'))
  const code = await runToEnd(command)
  onEvent(workerResult(code, state, job.output))
}

async function runDeveloperRender(root: string, options: ExportOptions, job: RenderJob, browser: string | null, duration: number, onEvent: Emit) {
  const args = developerArgs(DEV_RENDERER_CLI, options, job, browser)
  onEvent({ kind: 'log', line: `$ pnpm ${args.join(' ')}`, stream: 'stdout' })
  onEvent({ kind: 'log', line: `cwd: ${root}`, stream: 'stdout' })
  const command = Command.create('render-pnpm', args, { cwd: root })
  const handle = (stream: LogStream) => (text: string) => {
    for (const line of splitLines(text)) {
      onEvent({ kind: 'log', line, stream })
      const progress = developerProgress(line, duration)
      if (progress) onEvent(progress)
    }
  }
  command.stdout.on('data', handle('stdout'))
  command.stderr.on('data', handle('stderr'))
  const code = await runToEnd(command)
  const written = await exists(options.outputPath).catch(() => false)
  if (code === 0 && written) onEvent({ kind: 'done', outputPath: options.outputPath })
  else if (code === 0) onEvent({ kind: 'error', message: NO_VIDEO_FILE })
  else onEvent({ kind: 'error', message: `Render failed (exit ${code}). See log above.` })
}

/** The browser a source checkout provides for rendering, or null. Never fails. */
async function findDevBrowser(root: string, onEvent: Emit): Promise<string | null> {
  try {
    const command = Command.create('render-pnpm', ['exec', 'node', 'scripts/ensure-chrome-shell', root], { cwd: root })
    let out = ''
    command.stdout.on('data', (text) => (out += text))
    const code = await runToEnd(command)
    const path = out.trim()
    if (code !== 0 || path === '') return null
    onEvent({ kind: 'log', line: `Using browser: ${path}`, stream: 'stdout' })
    return path
  } catch {
    return null
  }
}

/** Spawns the command and answers its exit code (-1 without one); a child error rejects. */
function runToEnd(command: Command): Promise<number> {
  return new Promise((resolve, reject) => {
    command.on('close', ({ code }) => resolve(code ?? -1))
    command.on('error', (message) => reject(new Error(message)))
    command.spawn().catch(reject)
  })
}

const lastSegment = (path: string) => path.split('/').filter(Boolean).pop() ?? path
const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error))
