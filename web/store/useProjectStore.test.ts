import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { DeviceLayer, Layer, Project } from '@/model/project'
import { testProject } from '@/model/testing/fixtures'
import type { Block } from '@/model/records'
import { createProjectStore } from './useProjectStore'

function doc(id: string, patch: Partial<Project> = {}): Project {
  return testProject({ id, name: id, background: { kind: 'none' }, ...patch })
}

/** A store whose writes are recorded (and settle at once) and whose ids count up. */
function setup() {
  const writes: Project[] = []
  const blocks: Block[] = []
  const deletions: ((id: string) => void)[] = []
  let n = 0
  const store = createProjectStore({
    save: async (p) => void writes.push(p),
    saveBlock: async (b) => void blocks.push(b),
    onProjectDeleting: (listener) => void deletions.push(listener),
    newId: () => `id${++n}`,
  })
  return { store, s: () => store.getState(), writes, blocks, deleted: (id: string) => deletions.forEach((f) => f(id)) }
}

const layerOf = (p: Project | null, id: string) => p!.layers.find((l) => l.id === id)!

beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }))
afterEach(() => vi.useRealTimers())

describe('without a project', () => {
  it('actions do nothing; one-layer adds still answer their id', () => {
    const { s } = setup()
    expect(s().addTextLayer()).toBe('id1')
    expect(s().duplicateLayer('x')).toBeNull()
    expect(s().addBackgroundSegment({ kind: 'none' }, 0)).toBeNull()
    expect(s().insertBlock({ layers: [{ id: 'l' }] } as Block, 0)).toEqual([])
    s().undo()
    expect(s()).toMatchObject({ project: null, saveStatus: 'idle' })
  })
})

describe('history', () => {
  it('a drag of 40 updates 16 ms apart is one step, undone to where it began', () => {
    const { s } = setup()
    s().setProject(doc('p'))
    const id = s().addShapeLayer()
    vi.advanceTimersByTime(1000)
    for (let i = 1; i <= 40; i++) {
      s().updateLayer(id, { startFrame: i } as Partial<Layer>)
      vi.advanceTimersByTime(16)
    }
    expect(s().past).toHaveLength(2)
    s().undo()
    expect(layerOf(s().project, id).startFrame).toBe(0)
    s().redo()
    expect(layerOf(s().project, id).startFrame).toBe(40)
  })

  it('selection, layout and name changes make no step but are saved', () => {
    const { s, writes } = setup()
    s().setProject(doc('p'))
    s().addBlurLayer()
    vi.advanceTimersByTime(1000)
    writes.length = 0
    s().selectLayer(null)
    s().toggleTimeline()
    s().patchProject({ name: 'Renamed' })
    expect(s().past).toHaveLength(1)
    vi.advanceTimersByTime(500)
    expect(writes.map((w) => [w.name, w.ui.timelineCollapsed])).toEqual([['Renamed', true]])
  })

  it('an edit right after undo opens a new step and drops the redo steps', () => {
    const { s } = setup()
    s().setProject(doc('p'))
    s().addBlurLayer()
    vi.advanceTimersByTime(1000)
    s().addShapeLayer()
    s().undo()
    expect(s().future).toHaveLength(1)
    s().addTextLayer()
    expect(s().past).toHaveLength(2)
    expect(s().future).toEqual([])
    s().undo()
    expect(s().project!.layers.map((l) => l.type)).toEqual(['blur'])
  })

  it('opening another project starts an empty history and keeps the clipboard', () => {
    const { s } = setup()
    s().setProject(doc('a'))
    const id = s().addBlurLayer()
    s().copyLayer(id)
    s().setProject(doc('b'))
    expect([s().past, s().future]).toEqual([[], []])
    s().undo()
    expect(s().project!.id).toBe('b')
    expect(s().pasteLayer(0)).not.toBeNull()
  })
})

describe('autosave', () => {
  it('opening a project marks it saved, then pending, and writes it 500 ms later', () => {
    const { s, writes } = setup()
    s().setProject(doc('p'))
    expect(s()).toMatchObject({ saveStatus: 'pending', lastSavedAt: 1_000_000 })
    vi.advanceTimersByTime(499)
    expect(writes).toHaveLength(0)
    vi.advanceTimersByTime(1)
    expect(writes.map((w) => w.id)).toEqual(['p'])
  })

  it('ten changes within 400 ms make one write 500 ms after the last', async () => {
    const { s, writes } = setup()
    s().setProject(doc('p'))
    for (let i = 0; i < 10; i++) {
      s().addBlurLayer()
      vi.advanceTimersByTime(40)
    }
    vi.advanceTimersByTime(459)
    expect(writes).toHaveLength(0)
    vi.advanceTimersByTime(1)
    expect(writes).toHaveLength(1)
    expect(writes[0].layers).toHaveLength(10)
    await vi.runAllTimersAsync()
    expect(s().saveStatus).toBe('saved')
  })

  it('a drag: after its first move, each move notifies subscribers once, and the whole drag is one undo step', async () => {
    const { store, s } = setup()
    s().setProject(doc('p'))
    const id = s().addBlurLayer()
    await vi.advanceTimersByTimeAsync(1000)
    const steps = s().past.length
    s().updateLayer(id, { startFrame: 1 })
    let notified = 0
    store.subscribe(() => notified++)
    for (let i = 2; i <= 20; i++) {
      vi.advanceTimersByTime(16)
      s().updateLayer(id, { startFrame: i })
    }
    expect(notified).toBe(19)
    expect(s().past.length).toBe(steps + 1)
    expect(s().saveStatus).toBe('pending')
  })

  it('undo with nothing to undo leaves the state; a real undo is saved', async () => {
    const { s, writes } = setup()
    s().setProject(doc('p'))
    await vi.advanceTimersByTimeAsync(500)
    expect(s().saveStatus).toBe('saved')
    s().undo()
    expect(s().saveStatus).toBe('saved')
    s().addBlurLayer()
    vi.advanceTimersByTime(500)
    writes.length = 0
    s().undo()
    expect(s().saveStatus).toBe('pending')
    vi.advanceTimersByTime(500)
    expect(writes[0].layers).toEqual([])
  })

  it('switching projects writes the last edits of the one left at once', () => {
    const { s, writes } = setup()
    s().setProject(doc('a'))
    s().addBlurLayer()
    vi.advanceTimersByTime(100)
    s().setProject(doc('b'))
    expect(writes.map((w) => [w.id, w.layers.length])).toEqual([['a', 1]])
    vi.advanceTimersByTime(500)
    expect(writes.map((w) => w.id)).toEqual(['a', 'b'])
  })

  it('deleting the open project drops its waiting write', () => {
    const { s, writes, deleted } = setup()
    s().setProject(doc('a'))
    s().addBlurLayer()
    deleted('other')
    deleted('a')
    vi.advanceTimersByTime(1000)
    expect(writes).toHaveLength(0)
  })

  it('flushSave writes a waiting change when the editor closes', async () => {
    const { s, writes } = setup()
    s().setProject(doc('a'))
    s().addBlurLayer()
    await s().flushSave()
    expect(writes).toHaveLength(1)
    expect(s().saveStatus).toBe('saved')
  })
})

describe('actions that build records', () => {
  it('camera segments from presets sit inside the device', () => {
    const { s } = setup()
    s().setProject(doc('p'))
    const device = s().addDeviceLayer('iphone-15')
    expect(s().addCameraSegmentFromPreset(device, 'no-such-preset', 0)).toBeNull()
    const blank = s().addBlankCameraSegment(device, 10_000)
    const segs = (layerOf(s().project, device) as DeviceLayer).cameraSegments
    expect(segs.map((x) => [x.id, x.startFrame])).toEqual([[blank, 480]])
    s().applyCameraPreset(device, 'punch-in')
    expect((layerOf(s().project, device) as DeviceLayer).cameraPresetId).toBe('punch-in')
    expect((layerOf(s().project, device) as DeviceLayer).cameraKeyframes.length).toBeGreaterThan(0)
  })

  it('inserting a 60 fps block into a 30 fps project halves its frames and lengthens the project', () => {
    const { s } = setup()
    s().setProject(doc('p', { fps: 30, durationInFrames: 100 }))
    const block = {
      fps: 60,
      layers: [{ id: 'b1', type: 'blur', startFrame: 60, durationInFrames: 240, transitions: [] }],
    } as unknown as Block
    const ids = s().insertBlock(block, 10)
    expect(ids).toHaveLength(1)
    expect(layerOf(s().project, ids[0])).toMatchObject({ startFrame: 40, durationInFrames: 120 })
    expect(s().project!.durationInFrames).toBe(160)
    expect(s().project!.selectedLayerId).toBe(ids[0])
  })

  it('saving layers as a block writes it and leaves the project as it was', async () => {
    const { s, blocks } = setup()
    s().setProject(doc('p', { templateMeta: { tagline: 't', accent: '#38bdf8' } }))
    s().addTextLayer('Hi')
    const before = s().project
    const block = await s().saveProjectAsBlock({ name: 'Mine' })
    expect(blocks).toEqual([block])
    expect(block).toMatchObject({ name: 'Mine', accent: '#38bdf8', tier: 'user', durationInFrames: 180 })
    expect(s().project).toBe(before)
  })
})
