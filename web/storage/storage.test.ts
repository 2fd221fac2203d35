import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { Project } from '@/model/project'
import { testProject } from '@/model/testing/fixtures'
import {
  addAsset,
  assetPath,
  cursorTrackPath,
  readAssetBlob,
  deleteAsset,
  deleteProject,
  deleteUserBlock,
  duplicateProject,
  getAsset,
  listAssets,
  listProjects,
  listUserBlocks,
  loadProject,
  openProject,
  onAssetsChanged,
  onProjectDeleting,
  readCursorTrack,
  readPeaks,
  saveProject,
  saveUserBlock,
  setAssetPalette,
  writeCursorTrack,
  writePeaks,
  type Asset,
  type Block,
} from '.'
import { jsonText } from './atomic'
import { setStorageFs, storageFs, type StorageFs } from './storageFs'
import { MemoryFs } from './testing/memoryFs'
import { storageBackends } from './testing/backends'

function doc(id: string, patch: Partial<Project> = {}): Project {
  return testProject({
    id,
    name: `Project ${id}`,
    fps: 30,
    durationInFrames: 300,
    resolution: { width: 1920, height: 1080 },
    background: { kind: 'solid', color: '#112233' },
    createdAt: 100,
    updatedAt: 100,
    ...patch,
  })
}

const asset = (id: string, projectId = 'p1', patch: Partial<Asset> = {}): Asset => ({
  id,
  projectId,
  kind: 'video',
  name: `${id}.mp4`,
  mimeType: 'video/mp4',
  ext: 'mp4',
  durationSec: 2,
  createdAt: 1,
  ...patch,
})

const bytes = (text: string) => new TextEncoder().encode(text)
const text = async (path: string) => storageFs().readTextFile(path)
const exists = (path: string) => storageFs().exists(path)
const names = async (path: string) => (await storageFs().readDir(path)).map((e) => e.name).sort()

/** Writes a raw file below the data folder, creating its folder. */
async function put(path: string, content: string) {
  await storageFs().mkdir(path.slice(0, path.lastIndexOf('/')))
  await storageFs().writeTextFile(path, content)
}

let warn: ReturnType<typeof vi.spyOn>
beforeEach(() => {
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
})
afterEach(() => warn.mockRestore())

describe.each(storageBackends())('storage on $name', (backend) => {
  let fs: StorageFs
  beforeEach(async () => {
    fs = await backend.fresh()
    setStorageFs(fs)
  })
  afterAll(() => backend.close())

  describe('projects', () => {
    it('saves atomically: one document, the stamp renewed, two-space JSON', async () => {
      vi.spyOn(Date, 'now').mockReturnValue(777)
      const p = doc('p1')
      await saveProject(p)
      await saveProject({ ...p, name: 'Renamed' })
      vi.mocked(Date.now).mockRestore()
      expect(await names('projects/p1')).toEqual(['project.json'])
      expect(await text('projects/p1/project.json')).toBe(jsonText({ ...p, name: 'Renamed', updatedAt: 777 }))
      expect(p.updatedAt).toBe(100)
    })

    it('two saves started together both finish and the later one stays', async () => {
      const a = saveProject(doc('p1', { name: 'first' }))
      const b = saveProject(doc('p1', { name: 'second' }))
      await Promise.all([a, b])
      expect((await loadProject('p1'))?.name).toBe('second')
      expect(await names('projects/p1')).toEqual(['project.json'])
    })

    it('loads a migrated project, and nothing for an unknown or unusable id', async () => {
      const { ui: _, ...withoutUi } = doc('p1')
      await put('projects/p1/project.json', JSON.stringify(withoutUi))
      expect((await loadProject('p1'))?.ui.sidebarWidth).toBe(256)
      expect(await loadProject('nope')).toBeUndefined()
      expect(await loadProject('..')).toBeUndefined()
      await put('projects/bad/project.json', '{ not json')
      await expect(loadProject('bad')).rejects.toThrow()
    })

    it('opening keeps the bytes of a document it repairs beside it, never over an earlier copy', async () => {
      const damaged = JSON.stringify({ ...doc('p1'), backgroundSegments: { a: 1 } }).replace('{', '{ ')
      await put('projects/p1/project.json', damaged)
      const opened = await openProject('p1')
      expect(opened?.backgroundSegments).toEqual([])
      expect(await text('projects/p1/project.original-1.json')).toBe(damaged)
      // a document in its current form is opened without a copy
      await saveProject(opened!)
      await openProject('p1')
      expect(await names('projects/p1')).toEqual(['project.json', 'project.original-1.json'])
      // damaged again: a second copy, the first left as it was
      await put('projects/p1/project.json', '{"layers":[],"name":7}')
      await openProject('p1')
      expect(await text('projects/p1/project.original-1.json')).toBe(damaged)
      expect(await text('projects/p1/project.original-2.json')).toBe('{"layers":[],"name":7}')
    })

    it('takes the id from the folder name, and the name too when the document has none', async () => {
      await put('projects/p2/project.json', JSON.stringify(doc('..')))
      await put('projects/bare/project.json', '{"layers":[]}')
      await put('projects/blank/project.json', JSON.stringify(doc('blank', { name: '  ' })))
      expect((await loadProject('p2'))?.id).toBe('p2')
      const listed = await listProjects()
      expect(listed.map((p) => [p.id, p.name]).sort()).toEqual([
        ['bare', 'bare'],
        ['blank', 'blank'],
        ['p2', 'Project ..'],
      ])
    })

    it('lists newest first, skipping stray files, empty folders and unreadable documents', async () => {
      expect(await listProjects()).toEqual([])
      expect(await exists('projects')).toBe(true)
      await saveProject(doc('a'))
      await put('projects/b/project.json', JSON.stringify(doc('b', { updatedAt: 9e15 })))
      await put('projects/c/project.json', '{ broken')
      await fs.mkdir('projects/empty')
      await put('projects/stray.json', '{}')
      const listed = await listProjects()
      expect(listed.map((p) => p.id)).toEqual(['b', 'a'])
      expect(warn).toHaveBeenCalledWith('failed to read project c', expect.anything())
    })

    it('recovers a document left only as its temporary file', async () => {
      await put('projects/p1/project.json.tmp', jsonText(doc('p1')))
      expect((await loadProject('p1'))?.name).toBe('Project p1')
      expect(await names('projects/p1')).toEqual(['project.json'])
      await put('projects/p3/project.json.tmp', '{"id": "p3", "lay')
      expect(await loadProject('p3')).toBeUndefined()
    })

    it('deletes only inside the projects folder', async () => {
      await saveProject(doc('p1'))
      await put('keep.json', '{}')
      await expect(deleteProject('..')).rejects.toThrow(/invalid project id/)
      await put('projects/p2/project.json', JSON.stringify(doc('..')))
      const loaded = await loadProject('p2')
      const deleting: string[] = []
      const stop = onProjectDeleting((id) => deleting.push(id))
      await deleteProject(loaded!.id)
      stop()
      expect(deleting).toEqual(['p2'])
      expect(await exists('projects/p2')).toBe(false)
      expect(await exists('projects/p1/project.json')).toBe(true)
      expect(await exists('keep.json')).toBe(true)
      await deleteProject('p2')
    })

    it('a delete waits for changes in progress, which then do not bring the folder back', async () => {
      await saveProject(doc('p1'))
      const adding = addAsset(asset('a1'), bytes('x'))
      const saving = saveProject(doc('p1', { name: 'late' }))
      await deleteProject('p1')
      await Promise.all([adding, saving])
      expect(await exists('projects/p1')).toBe(false)
    })

    it('duplicates with its media and side files, unlocked and renamed', async () => {
      await saveProject(doc('p1', { locked: true, isTemplate: true, templateMeta: { tagline: 't', accent: '#fff' } }))
      await addAsset(asset('v1'), bytes('VIDEO'))
      await writeCursorTrack('p1', 'v1', { version: 1, fps: 30, samples: [], clicks: [] })
      const copy = (await duplicateProject('p1'))!
      expect(copy).toMatchObject({ name: 'Project p1 copy', locked: false, isTemplate: true, templateMeta: { tagline: 't' } })
      expect(copy.id).not.toBe('p1')
      expect(await text(`projects/${copy.id}/assets/v1.mp4`)).toBe('VIDEO')
      expect(await readCursorTrack(copy.id, 'v1')).toEqual({ version: 1, fps: 30, samples: [], clicks: [] })
      expect((await listAssets(copy.id)).map((a) => a.projectId)).toEqual([copy.id])
      expect(await names(`projects/${copy.id}/assets`)).toEqual(['v1.cursor.json', 'v1.mp4'])

      await saveProject(doc('bare'))
      const bare = (await duplicateProject('bare'))!
      expect(await exists(`projects/${bare.id}/assets.json`)).toBe(false)
      expect(await duplicateProject('nope')).toBeUndefined()
    })
  })

  describe('assets', () => {
    it('adding an id again replaces its record at the end and its file', async () => {
      const seen: string[] = []
      const stop = onAssetsChanged((id) => seen.push(id))
      await addAsset(asset('a1'), bytes('one'))
      await addAsset(asset('a2'), bytes('two'))
      await addAsset(asset('a1', 'p1', { name: 'again' }), bytes('three'))
      stop()
      await addAsset(asset('a3'), bytes('x'))
      expect((await listAssets('p1')).map((a) => a.id)).toEqual(['a2', 'a1', 'a3'])
      expect((await getAsset('a1', 'p1'))?.name).toBe('again')
      expect(await text('projects/p1/assets/a1.mp4')).toBe('three')
      expect(seen).toEqual(['p1', 'p1', 'p1'])
    })

    it('fifty concurrent adds and palette updates lose no record', async () => {
      await addAsset(asset('base'), bytes('b'))
      await Promise.all(
        Array.from({ length: 50 }, (_, i) =>
          i % 2 ? setAssetPalette('p1', 'base', [`#00000${i % 10}`]) : addAsset(asset(`a${i}`), bytes(`${i}`)),
        ),
      )
      const list = await listAssets('p1')
      expect(list).toHaveLength(26)
      expect(list[0].palette).toHaveLength(1)
    })

    it('an unreadable list is reported when listed and left alone by changes', async () => {
      await put('projects/p1/assets.json', '[{"id": ')
      expect(await listAssets('p1')).toEqual([])
      expect(warn).toHaveBeenCalledWith('failed to read assets.json for p1', expect.anything())
      await expect(addAsset(asset('a1'), bytes('x'))).rejects.toThrow()
      await expect(setAssetPalette('p1', 'a1', ['#ffffff'])).rejects.toThrow()
      expect(await text('projects/p1/assets.json')).toBe('[{"id": ')
      expect(await exists('projects/p1/assets/a1.mp4')).toBe(false)
    })

    it.runIf(backend.servesFiles)('serves the media through the asset URL', async () => {
      await addAsset(asset('a1'), bytes('MEDIA'))
      const stored = (await getAsset('a1', 'p1'))!
      expect(await (await readAssetBlob(stored)).text()).toBe('MEDIA')
      expect(await assetPath('p1', 'a1', 'mp4')).toMatch(/^\/.*\/projects\/p1\/assets\/a1\.mp4$/)
      expect(await cursorTrackPath('p1', 'a1')).toMatch(/^\/.*\/projects\/p1\/assets\/a1\.cursor\.json$/)
    })

    it('keeps every record to its own project, whatever project it names', async () => {
      await addAsset(asset('mine'), bytes('MINE'))
      await addAsset(asset('theirs', 'p2'), bytes('THEIRS'))
      await put('projects/p1/assets.json', JSON.stringify([asset('mine'), asset('theirs', 'p2')]))
      const listed = await listAssets('p1')
      expect(listed.map((a) => [a.id, a.projectId])).toEqual([
        ['mine', 'p1'],
        ['theirs', 'p1'],
      ])
      expect((await getAsset('theirs', 'p1'))?.projectId).toBe('p1')
    })

    it('refuses records whose id or extension would leave the assets folder', async () => {
      await put('projects/p1/assets.json', JSON.stringify([asset('ok'), asset('..', 'p1', { ext: 'json' }), asset('x', 'p1', { ext: '/x' })]))
      expect((await listAssets('p1')).map((a) => a.id)).toEqual(['ok'])
      await expect(addAsset(asset('../../x'), bytes('x'))).rejects.toThrow(/invalid asset id/)
      await expect(addAsset(asset('a1', 'p1', { ext: '../json' }), bytes('x'))).rejects.toThrow(/extension/)
      await expect(addAsset(asset('a1', '..'), bytes('x'))).rejects.toThrow(/invalid project id/)
    })

    it('deletes media and side files; an unknown id changes nothing', async () => {
      await addAsset(asset('a1'), bytes('x'))
      await addAsset(asset('a2', 'p1', { kind: 'audio', ext: 'mp3' }), bytes('y'))
      await writePeaks('p1', 'a2', { peaksPerSec: 50, peaks: [0, 0.5] })
      const seen: string[] = []
      const stop = onAssetsChanged((id) => seen.push(id))
      await deleteAsset('p1', 'zzz')
      expect(seen).toEqual([])
      await deleteAsset('p1', 'a2')
      await deleteAsset('p1', 'a1')
      stop()
      expect(seen).toEqual(['p1', 'p1'])
      expect(await listAssets('p1')).toEqual([])
      expect(await names('projects/p1/assets')).toEqual([])
    })
  })

  describe('side files', () => {
    it('reads back what was written, and nothing for other versions or broken files', async () => {
      const track = { version: 1 as const, fps: 60, samples: [{ frame: 0, x: 1.5, y: 2 }], clicks: [{ frame: 3, x: 4, y: 5, button: 0 }] }
      await writeCursorTrack('p1', 'r1', track)
      expect(await readCursorTrack('p1', 'r1')).toEqual(track)
      await writePeaks('p1', 'm1', { peaksPerSec: 50, peaks: [0.25, 1] })
      expect(await readPeaks('p1', 'm1')).toEqual({ version: 1, peaksPerSec: 50, peaks: [0.25, 1] })

      await put('projects/p1/assets/r2.cursor.json', JSON.stringify({ ...track, version: 2 }))
      expect(await readCursorTrack('p1', 'r2')).toBeUndefined()
      await put('projects/p1/assets/m2.peaks.json', 'nope')
      expect(await readPeaks('p1', 'm2')).toBeNull()
      expect(warn).toHaveBeenCalledWith('failed to read peaks m2', expect.anything())
      expect(await readPeaks('p1', 'missing')).toBeNull()
      expect(await readCursorTrack('p1', 'missing')).toBeUndefined()
    })
  })

  describe('user blocks', () => {
    const block = (id: string, updatedAt: number): Block => ({
      id,
      name: id,
      fps: 60,
      resolution: { width: 1080, height: 1920 },
      durationInFrames: 60,
      layers: [],
      tier: 'global',
      createdAt: 1,
      updatedAt,
    })

    it('lists saved blocks newest first as user blocks, skipping unreadable files', async () => {
      await put('blocks/old.json', JSON.stringify(block('old', 5)))
      await put('blocks/broken.json', '{')
      await put('blocks/notes.txt', 'x')
      await saveUserBlock(block('new', 1))
      const listed = await listUserBlocks()
      expect(listed.map((b) => [b.id, b.tier])).toEqual([
        ['new', 'user'],
        ['old', 'user'],
      ])
      expect(warn).toHaveBeenCalledWith('failed to read block broken.json', expect.anything())
      await deleteUserBlock('new')
      await deleteUserBlock('new')
      expect((await listUserBlocks()).map((b) => b.id)).toEqual(['old'])
      await expect(deleteUserBlock('../projects')).rejects.toThrow(/invalid block id/)
    })
  })
})

describe('listing many projects (in-memory file system)', () => {
  it('reads each document once, a few at a time, and keeps the order by stamp', async () => {
    const fs = new MemoryFs()
    setStorageFs(fs)
    for (let i = 0; i < 40; i++) await put(`projects/p${i}/project.json`, JSON.stringify(doc(`p${i}`, { updatedAt: i })))
    // every read waits a turn of the event loop, so reads started together overlap
    let inFlight = 0
    let most = 0
    const read = fs.readTextFile.bind(fs)
    fs.readTextFile = async (path) => {
      most = Math.max(most, ++inFlight)
      await new Promise((r) => setTimeout(r, 1))
      inFlight--
      return read(path)
    }
    fs.calls = []
    const listed = await listProjects()
    expect(listed.map((p) => p.id)).toEqual(Array.from({ length: 40 }, (_, i) => `p${39 - i}`))
    expect(fs.calls.filter((c) => c.op === 'readTextFile')).toHaveLength(40)
    expect(fs.calls.filter((c) => c.op === 'exists')).toEqual([])
    expect(most).toBeGreaterThan(1)
    expect(most).toBeLessThanOrEqual(8)
  })
})

describe('interrupted writes (in-memory file system)', () => {
  it('a save cut short at any step leaves the old or the new project loadable', async () => {
    const probe = new MemoryFs()
    setStorageFs(probe)
    await saveProject(doc('p1', { name: 'old' }))
    probe.calls = []
    await saveProject(doc('p1', { name: 'new' }))
    const steps = probe.calls.length

    for (let failAt = 0; failAt < steps; failAt++) {
      const fs = new MemoryFs()
      setStorageFs(fs)
      await saveProject(doc('p1', { name: 'old' }))
      let n = 0
      fs.failWhen = () => n++ === failAt
      await expect(saveProject(doc('p1', { name: 'new' }))).rejects.toThrow(/injected/)
      fs.failWhen = undefined
      expect(['old', 'new']).toContain((await loadProject('p1'))?.name)
      await saveProject(doc('p1', { name: 'next' }))
      expect((await loadProject('p1'))?.name).toBe('next')
      expect(fs.list('projects/p1/')).toEqual(['projects/p1/project.json'])
    }
  })

  it('duplicating copies media in the host, never through the page', async () => {
    const fs = new MemoryFs()
    setStorageFs(fs)
    await saveProject(doc('p1'))
    await addAsset(asset('v1'), bytes('VIDEO'))
    fs.calls = []
    await duplicateProject('p1')
    expect(fs.calls.filter((c) => c.op === 'readFile')).toEqual([])
    expect(fs.calls.filter((c) => c.op === 'copyFile')).toHaveLength(1)
  })

  it('a failed media removal keeps the record', async () => {
    const fs = new MemoryFs()
    setStorageFs(fs)
    await addAsset(asset('a1'), bytes('x'))
    fs.failWhen = (op, path) => op === 'remove' && path.endsWith('a1.mp4')
    await expect(deleteAsset('p1', 'a1')).rejects.toThrow(/injected/)
    expect((await listAssets('p1')).map((a) => a.id)).toEqual(['a1'])
  })
})
