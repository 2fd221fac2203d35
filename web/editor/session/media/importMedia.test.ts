import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createProject, type DeviceLayer, type Project } from '@/model/project'
import { addAssetRecord, assetUrl, discardAssetMedia, listAssets, readPeaks, setAssetPalette, writeAssetMedia, writePeaks } from '@/storage'
import { BLOB_CHUNK_BYTES } from '@/storage/atomic'
import { setStorageFs } from '@/storage/storageFs'
import { MemoryFs } from '@/storage/testing/memoryFs'
import { createProjectStore } from '@/store/useProjectStore'
import { importMedia, sourceFromPath, type ImportSource, type MediaImportDeps } from './importMedia'

// The import against the real store and storage on a memory file system; only the media elements
// are stood in for, answering lengths by file name.

const LENGTHS: Record<string, number> = { 'a.mp4': 12.5, 'b.mp4': 2, 'tiny.mp4': 0.01, 'endless.webm': Infinity, 'song.mp3': 0 }

let fs: MemoryFs
let store: ReturnType<typeof createProjectStore>
let project: Project
let reports: string[]
let progress: (number | null)[]
let ids: number

const file = (name: string, type: string, bytes = 4): ImportSource => ({ name, type, blob: new Blob([new Uint8Array(bytes)]) })

function deps(over: Partial<MediaImportDeps> = {}): MediaImportDeps {
  return {
    getStore: () => store.getState(),
    newId: () => `asset${++ids}`,
    now: () => 1000,
    readVideoMetadata: async (src) => {
      const name = typeof src === 'string' ? decodeURIComponent(src) : ((src as Blob & { name?: string }).name ?? '')
      const hit = Object.keys(LENGTHS).find((k) => name.endsWith(k) || name.includes(k))
      if (!hit) throw new Error('Failed to read video metadata')
      return { durationSec: LENGTHS[hit], width: 320, height: 640 }
    },
    readAudioDuration: async () => 30,
    readImageSize: async () => ({ width: 100, height: 50 }),
    computePeaks: async () => ({ peaksPerSec: 50, peaks: [0.5, 1] }),
    samplePalette: async () => ['#112233'],
    writeAssetMedia,
    addAssetRecord,
    discardAssetMedia,
    assetUrl,
    writePeaks,
    setAssetPalette,
    report: (m) => reports.push(m),
    progress: (_, done) => progress.push(done),
    ...over,
  }
}

// Blobs carry no name; the metadata stand-in reads it from this property.
const named = (s: ImportSource) => (Object.assign(s.blob!, { name: s.name }), s)

beforeEach(() => {
  fs = new MemoryFs()
  setStorageFs(fs)
  store = createProjectStore({ save: async () => {}, onProjectDeleting: () => {} })
  project = { ...createProject('Import'), fps: 30 }
  store.getState().setProject(project)
  reports = []
  progress = []
  ids = 0
})
afterEach(() => setStorageFs(undefined))

const layers = () => store.getState().project!.layers
const mediaFiles = () => fs.list(`projects/${project.id}/assets/`).filter((p) => !p.endsWith('.json'))

describe('importMedia placement', () => {
  it('puts two videos dropped together into one new iphone-15, in drop order, and skips what is not media', async () => {
    await importMedia([named(file('a.mp4', 'video/mp4')), file('doc.pdf', 'application/pdf'), named(file('b.mp4', 'video/mp4'))], deps())
    const videos = layers().filter((l) => l.type === 'video')
    const devices = layers().filter((l): l is DeviceLayer => l.type === 'device')
    expect(videos.map((v) => v.durationInFrames)).toEqual([375, 60])
    expect(devices).toHaveLength(1)
    expect(devices[0].mockup).toBe('iphone-15')
    expect(devices[0].videoLayerIds).toEqual(videos.map((v) => v.id))
    // palettes are sampled in the background, after the import answered
    await vi.waitFor(async () =>
      expect((await listAssets(project.id)).map((a) => [a.name, a.ext, a.palette])).toEqual([
        ['a.mp4', 'mp4', ['#112233']],
        ['b.mp4', 'mp4', ['#112233']],
      ]),
    )
  })

  it('attaches a later video to the existing device, and a 0.01 s clip gets one frame', async () => {
    await importMedia([named(file('a.mp4', 'video/mp4'))], deps())
    await importMedia([named(file('tiny.mp4', 'video/mp4'))], deps())
    const device = layers().find((l): l is DeviceLayer => l.type === 'device')!
    expect(layers().filter((l) => l.type === 'device')).toHaveLength(1)
    expect(device.videoLayerIds).toHaveLength(2)
    expect(layers().find((l) => l.id === device.videoLayerIds[1])!.durationInFrames).toBe(1)
  })

  it('makes a lone image the background of an empty project, with fit contain', async () => {
    await importMedia([file('shot.png', 'image/png')], deps())
    expect(store.getState().project!.background).toMatchObject({ kind: 'effect', effect: { kind: 'image-bg', assetId: 'asset1', blur: 0, fit: 'contain' }, opacity: 1 })
    expect(layers()).toEqual([])
  })

  it('keeps an image that follows a video in the media list only', async () => {
    const before = store.getState().project!.background
    await importMedia([named(file('a.mp4', 'video/mp4')), file('shot.png', 'image/png')], deps())
    expect(store.getState().project!.background).toBe(before)
    expect((await listAssets(project.id)).map((a) => a.kind)).toEqual(['video', 'image'])
  })

  it('adds audio as music with stored peaks, 30 s when its length is unknown', async () => {
    await importMedia([file('song.mp3', 'audio/mpeg')], deps())
    expect(layers()).toMatchObject([{ type: 'audio', role: 'music', durationInFrames: 900, name: 'song.mp3' }])
    expect(await readPeaks(project.id, 'asset1')).toMatchObject({ peaksPerSec: 50, peaks: [0.5, 1] })
    expect((await listAssets(project.id))[0]).toMatchObject({ kind: 'audio', peaksPerSec: 50 })
  })

  it('imports audio without peaks when they cannot be computed', async () => {
    await importMedia([file('song.mp3', 'audio/mpeg')], deps({ computePeaks: async () => Promise.reject(new Error('undecodable')) }))
    expect(layers()).toHaveLength(1)
    expect((await listAssets(project.id))[0].peaksPerSec).toBeUndefined()
  })
})

describe('importMedia refusals and failures', () => {
  it('refuses a video without a finite length with a message, and goes on with the next file', async () => {
    await importMedia([named(file('endless.webm', 'video/webm')), named(file('b.mp4', 'video/mp4'))], deps())
    expect(reports).toEqual(['Could not import endless.webm: its length cannot be read.'])
    expect((await listAssets(project.id)).map((a) => a.name)).toEqual(['b.mp4'])
    expect(mediaFiles()).toHaveLength(1)
  })

  it('skips an unreadable video silently', async () => {
    await importMedia([named(file('broken.mp4', 'video/mp4'))], deps())
    expect(reports).toEqual([])
    expect(layers()).toEqual([])
    expect(mediaFiles()).toEqual([])
  })

  it('imports every file of one drop whose name or type gives an odd extension', async () => {
    const drop = [file('clip.MOV', 'video/quicktime'), file('clip', 'video/quicktime'), file('clip.final-cut', 'video/mp4')].map((f) => {
      Object.assign(f.blob!, { name: 'a.mp4' })
      return f
    })
    await importMedia(drop, deps())
    expect(reports).toEqual([])
    expect((await listAssets(project.id)).map((a) => [a.name, a.ext])).toEqual([
      ['clip.MOV', 'mov'],
      ['clip', 'mp4'],
      ['clip.final-cut', 'mp4'],
    ])
    expect(layers().filter((l) => l.type === 'video')).toHaveLength(3)
  })

  it('reports a storage failure, leaves no orphan media file, and goes on with the next file', async () => {
    fs.failWhen = (op, path) => op === 'rename' && path.endsWith('/asset1.mp4')
    await importMedia([named(file('a.mp4', 'video/mp4')), named(file('b.mp4', 'video/mp4'))], deps())
    expect(reports).toHaveLength(1)
    expect(reports[0]).toMatch(/^Could not import a\.mp4: injected failure/)
    expect((await listAssets(project.id)).map((a) => a.name)).toEqual(['b.mp4'])
    expect(mediaFiles()).toEqual([`projects/${project.id}/assets/asset2.mp4`])
    expect(layers().filter((l) => l.type === 'video')).toHaveLength(1)
  })

  it('writes a large file in pieces, with progress, never reading it whole', async () => {
    const size = 2 * BLOB_CHUNK_BYTES + 5
    await importMedia([file('big.png', 'image/png', size)], deps())
    expect(fs.calls.filter((c) => c.op === 'write')).toHaveLength(3)
    expect(mediaFiles()).toEqual([`projects/${project.id}/assets/asset1.png`])
    expect(fs.files.get(mediaFiles()[0])!.length).toBe(size)
    expect(progress.map((p) => Math.round(p! * 100))).toEqual([0, 50, 100, 100, 100])
  })

  it('copies a picked path on the host, reads it from the stored copy, and removes the copy of an unreadable one', async () => {
    fs.files.set('/home/u/clip.mp4', new Uint8Array([1, 2, 3]))
    fs.files.set('/home/u/bad.mp4', new Uint8Array([9]))
    const seen: string[] = []
    await importMedia(
      [sourceFromPath('/home/u/clip.mp4'), sourceFromPath('/home/u/bad.mp4')],
      deps({
        readVideoMetadata: async (src) => {
          seen.push(String(src))
          if (seen.length > 1) throw new Error('Failed to read video metadata')
          return { durationSec: 1, width: 10, height: 10 }
        },
      }),
    )
    expect(fs.calls.some((c) => c.op === 'copyFile')).toBe(true)
    expect(seen[0]).toContain(encodeURIComponent(`/data/projects/${project.id}/assets/asset1.mp4`))
    expect(mediaFiles()).toEqual([`projects/${project.id}/assets/asset1.mp4`])
    expect((await listAssets(project.id))[0]).toMatchObject({ name: 'clip.mp4', mimeType: 'video/mp4', durationSec: 1 })
  })
})
