import { execFileSync } from 'node:child_process'
import { existsSync, mkdirSync, readFileSync, statSync } from 'node:fs'
import { mkdtemp, readdir, rm } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { newDeviceLayer } from '@/model/layerDefaults'
import { createProject, type DeviceLayer, type Project, type ScreenRecordingLayer } from '@/model/project'
import { createProjectStore } from '@/store/useProjectStore'
import { listAssets, onAssetsChanged, readCursorTrack } from '@/storage'
import { setStorageFs } from '@/storage/storageFs'
import { MemoryFs } from '@/storage/testing/memoryFs'
import { devhostBinary, devhostBuilt, spawnDevhost, type RunningDevhost } from '@/storage/testing/devhost'
import { importRecording } from './importRecording'
import type { RecordingResult } from './types'

// The import runs as in an editor page of the test host: real fs plugin, real files, a real MP4.

let host: RunningDevhost | undefined
let dataDir = ''
let workDir = ''
let clip = ''

const store = () => createProjectStore({ save: async () => {}, onProjectDeleting: () => {} })

const BASE_RESULT: RecordingResult = {
  outputPath: '',
  width: 64,
  height: 48,
  durationMs: 2000,
  fps: 30,
  backingScaleFactor: 2,
  cropXLogical: 10,
  cropYLogical: 20,
  cursorTrack: [
    { tMs: 0, x: 10, y: 20 },
    { tMs: 10, x: 11, y: 21 },
    { tMs: 40, x: 30, y: 40 },
  ],
  clicks: [
    { tMs: 40, x: 30, y: 40, button: 'left', kind: 'down' },
    { tMs: 90, x: 30, y: 40, button: 'left', kind: 'up' },
  ],
}

/** A copy of the small clip in the temporary folder, as the recorder leaves it. */
function recording(patch: Partial<RecordingResult> = {}): RecordingResult {
  const outputPath = join(workDir, `rec-${Math.random().toString(36).slice(2)}.mp4`)
  execFileSync('cp', [clip, outputPath])
  return { ...BASE_RESULT, outputPath, ...patch }
}

const assetsFolder = (projectId: string) => join(dataDir, 'projects', projectId, 'assets')
const filesOf = async (projectId: string) => (existsSync(assetsFolder(projectId)) ? (await readdir(assetsFolder(projectId))).sort() : [])

describe.skipIf(!devhostBuilt())(`importRecording on the test host (${devhostBinary})`, () => {
  beforeAll(async () => {
    workDir = await mkdtemp(join(tmpdir(), 'vellorand-import-'))
    dataDir = join(workDir, 'data')
    mkdirSync(dataDir)
    clip = join(workDir, 'clip.mp4')
    execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'color=c=red:s=64x48:d=0.5:r=30', '-c:v', 'libx264', '-pix_fmt', 'yuv420p', clip])
    host = await spawnDevhost(dataDir)
    vi.stubGlobal('window', { location: new URL('/editor/x', host.url) })
  })
  afterAll(async () => {
    vi.unstubAllGlobals()
    await host?.stop()
    if (workDir) await rm(workDir, { recursive: true, force: true })
  })
  let stopListening: (() => void) | undefined
  beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}))
  afterEach(() => {
    stopListening?.()
    stopListening = undefined
    vi.restoreAllMocks()
  })

  it('adds the asset, its cursor track and a layer in a new phone, then removes the temporary file', async () => {
    const projects = store()
    const project: Project = { ...createProject('Rec'), fps: 30, durationInFrames: 30 }
    projects.getState().setProject(project)
    const result = recording()

    const deviceId = await importRecording(result, { store: projects, now: () => 1_700_000_000_000 })

    const [asset] = await listAssets(project.id)
    expect(asset).toMatchObject({
      projectId: project.id,
      kind: 'video',
      subKind: 'screen-recording',
      mimeType: 'video/mp4',
      ext: 'mp4',
      durationSec: 2,
      width: 64,
      height: 48,
      createdAt: 1_700_000_000_000,
    })
    expect(asset.name).toBe(`Recording ${new Date(1_700_000_000_000).toLocaleString()}`)
    expect(await filesOf(project.id)).toEqual([`${asset.id}.cursor.json`, `${asset.id}.mp4`])
    expect(statSync(join(assetsFolder(project.id), `${asset.id}.mp4`)).size).toBe(statSync(clip).size)
    expect(existsSync(result.outputPath)).toBe(false)

    expect(await readCursorTrack(project.id, asset.id)).toEqual({
      version: 1,
      fps: 30,
      samples: [
        { frame: 0, x: 0, y: 0 },
        { frame: 1, x: 40, y: 40 },
      ],
      clicks: [{ frame: 1, x: 40, y: 40, button: 'left' }],
    })

    const p = projects.getState().project!
    const device = p.layers.find((l): l is DeviceLayer => l.id === deviceId)!
    const layer = p.layers.find((l): l is ScreenRecordingLayer => l.type === 'screen-recording')!
    expect(device).toMatchObject({ type: 'device', mockup: 'iphone-15', videoLayerIds: [layer.id], durationInFrames: 60 })
    expect(layer).toMatchObject({ assetId: asset.id, name: asset.name, startFrame: 0, durationInFrames: 60, recordedWidth: 64, recordedHeight: 48, recordedFps: 30 })
    expect(p.durationInFrames).toBe(60)
  })

  it('appends the recording to the first of two devices, after its clips', async () => {
    const projects = store()
    const base = { ...createProject('Devices'), fps: 30 }
    const first = newDeviceLayer({ id: 'dev-a', mockup: 'macbook-pro' as DeviceLayer['mockup'], projectDurationInFrames: base.durationInFrames })
    const second = newDeviceLayer({ id: 'dev-b', mockup: 'iphone-15', projectDurationInFrames: base.durationInFrames })
    projects.getState().setProject({ ...base, layers: [first, second] })
    const before = projects.getState().project!

    const deviceId = await importRecording(recording({ durationMs: 10 }), { store: projects })

    expect(deviceId).toBe('dev-a')
    const p = projects.getState().project!
    const layer = p.layers.find((l) => l.type === 'screen-recording')!
    expect(layer.durationInFrames).toBe(1)
    expect(p.layers.filter((l) => l.type === 'device')).toHaveLength(2)
    expect(p.layers.find((l) => l.id === 'dev-a')).toMatchObject({ videoLayerIds: [layer.id] })
    expect(p.layers.find((l) => l.id === 'dev-b')).toEqual(before.layers.find((l) => l.id === 'dev-b'))
  })

  it('refuses without an open project and leaves the recording alone', async () => {
    const result = recording()
    await expect(importRecording(result, { store: store() })).rejects.toThrow('No project loaded')
    expect(existsSync(result.outputPath)).toBe(true)
  })

  /** Makes the cursor-track write fail: a folder stands where its temporary file goes. */
  const blockCursorTrack = (projectId: string) =>
    onAssetsChanged((changed) => {
      if (changed !== projectId) return
      const list = JSON.parse(readFileSync(join(dataDir, 'projects', projectId, 'assets.json'), 'utf8')) as { id: string }[]
      for (const { id } of list) mkdirSync(join(assetsFolder(projectId), `${id}.cursor.json.tmp`), { recursive: true })
    })

  it.each([
    ['the copy fails', /copy file/, (_: Project, r: RecordingResult) => ({ ...r, outputPath: r.outputPath + '.missing' })],
    [
      'the cursor track cannot be written',
      /cursor\.json\.tmp/,
      (p: Project, r: RecordingResult) => {
        stopListening = blockCursorTrack(p.id)
        return r
      },
    ],
  ])('leaves nothing half-done when %s, and keeps the recording', async (_, failure, breakIt) => {
    const projects = store()
    const project = createProject('Broken')
    projects.getState().setProject(project)
    const result = recording()
    const attempt = breakIt(project, result)

    await expect(importRecording(attempt, { store: projects })).rejects.toThrow(failure)

    expect(await listAssets(project.id)).toEqual([])
    expect((await filesOf(project.id)).filter((f) => !f.endsWith('.cursor.json.tmp'))).toEqual([])
    expect(projects.getState().project).toBe(project)
    expect(existsSync(result.outputPath)).toBe(true)
  })

  it('takes the asset back when another project was opened during the import', async () => {
    const projects = store()
    const project = createProject('First')
    const other = createProject('Second')
    projects.getState().setProject(project)
    stopListening = onAssetsChanged((id) => {
      if (id === project.id) projects.getState().setProject(other)
    })
    const result = recording()

    await expect(importRecording(result, { store: projects })).rejects.toThrow('The project was closed during the import')

    expect(await listAssets(project.id)).toEqual([])
    expect(await filesOf(project.id)).toEqual([])
    expect(projects.getState().project).toBe(other)
    expect(existsSync(result.outputPath)).toBe(true)
  })
})

describe('importRecording when the copy into the project is cut short', () => {
  afterEach(() => setStorageFs(undefined))

  it('leaves no partial media file and no record', async () => {
    const fs = new MemoryFs()
    setStorageFs(fs)
    fs.files.set('/tmp/rec.mp4', new Uint8Array([1, 2, 3]))
    fs.failWhen = (op, path) => op === 'rename' && path.endsWith('.mp4')
    const projects = store()
    const project = createProject('Cut')
    projects.getState().setProject(project)

    await expect(importRecording({ ...BASE_RESULT, outputPath: '/tmp/rec.mp4' }, { store: projects })).rejects.toThrow('injected failure')

    expect(fs.list(`projects/${project.id}/assets/`)).toEqual([])
    expect(await listAssets(project.id)).toEqual([])
    expect(fs.files.has('/tmp/rec.mp4')).toBe(true)
  })
})
