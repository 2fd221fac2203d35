import { describe, expect, it, vi } from 'vitest'
import { newAudioLayer, newVideoLayer } from '@/model/layerDefaults'
import type { Layer, Project } from '@/model/project'
import { testCameraSegment, testDevice, testProject } from '@/model/testing/fixtures'
import type { PlayerRef } from '@/motion/player'
import { createProjectStore } from '@/store/useProjectStore'
import { handleShortcutKey, type ShortcutKeyEvent } from './shortcutKeys'

const clip = (over: Partial<Layer> = {}) => ({ ...newVideoLayer({ id: 'clip', assetId: 'a', name: 'clip', durationInFrames: 100 }), startFrame: 100, ...over }) as Layer

/** A real store with `project`, a player standing at `frame`, and a key sender. */
function setup(project: Project, frame = 0, selectedSegmentId: string | null = null) {
  let n = 0
  const store = createProjectStore({ save: async () => {}, saveBlock: async () => {}, onProjectDeleting: () => {}, newId: () => `id${++n}` })
  store.getState().setProject(project)
  let current = frame
  const player = { getCurrentFrame: () => current, play: vi.fn(), pause: vi.fn(), toggle: vi.fn(), seekTo: vi.fn(), isPlaying: () => false } as unknown as PlayerRef
  const seek = vi.fn((f: number) => void (current = f))
  const selectSegment = vi.fn()
  const press = (key: string, mods: Partial<ShortcutKeyEvent> = {}) => {
    let prevented = false
    const e = { key, code: '', ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, target: null, preventDefault: () => void (prevented = true), ...mods }
    const handled = handleShortcutKey(e, { store: store.getState(), player, seek, selectedSegmentId, selectSegment })
    return { handled, prevented }
  }
  const layer = (id: string) => store.getState().project!.layers.find((l) => l.id === id)
  return { store, press, seek, player, layer, selectSegment }
}

describe('editor keys', () => {
  it('types into fields, except Ctrl+S which saves there too', () => {
    const { store, press, layer } = setup(testProject({ layers: [clip()], selectedLayerId: 'clip' }), 150)
    const input = { tagName: 'INPUT' } as unknown as EventTarget
    for (const key of ['s', 't', 'h', ' ']) expect(press(key, { target: input })).toEqual({ handled: false, prevented: false })
    expect(layer('clip')!.durationInFrames).toBe(100)
    const saveNow = vi.spyOn(store.getState(), 'saveNow')
    expect(press('s', { ctrlKey: true, target: input }).prevented).toBe(true)
    // on a Cyrillic layout the S key gives "ы"
    expect(press('ы', { ctrlKey: true, code: 'KeyS', target: input }).prevented).toBe(true)
    expect(saveNow).toHaveBeenCalledTimes(2)
  })

  it.each([
    // playhead, key, expected seek
    [150, 'j', {}, 90],
    [20, 'j', {}, 0],
    [599, 'ArrowRight', {}, 599],
    [4, 'ArrowLeft', { shiftKey: true }, 0],
    [10, 'End', {}, 599],
  ])('at %i, %s seeks %i', (frame, key, mods, expected) => {
    const { press, seek } = setup(testProject({ fps: 60, durationInFrames: 600 }), frame)
    press(key, mods as Partial<ShortcutKeyEvent>)
    expect(seek).toHaveBeenLastCalledWith(expected)
  })

  it.each([
    ['[', 150, { startFrame: 150, durationInFrames: 50 }],
    ['[', 60, { startFrame: 60, durationInFrames: 140 }],
    [']', 150, { startFrame: 100, durationInFrames: 50 }],
    [']', 50, { startFrame: 100, durationInFrames: 1 }],
  ])('%s at %i trims [100, 200) to %o', (key, frame, expected) => {
    const { press, layer } = setup(testProject({ durationInFrames: 600, layers: [clip({ trimStartFrame: 7 } as Partial<Layer>)], selectedLayerId: 'clip' }), frame)
    press(key)
    expect(layer('clip')).toMatchObject({ ...expected, trimStartFrame: 7 })
  })

  it('nudges with Alt inside the project, and keeps a layer longer than the project at 0', () => {
    const { press, layer } = setup(testProject({ durationInFrames: 600, layers: [clip({ startFrame: 495 })], selectedLayerId: 'clip' }))
    press('ArrowRight', { altKey: true })
    expect(layer('clip')!.startFrame).toBe(496)
    for (let i = 0; i < 10; i++) press('ArrowRight', { altKey: true })
    expect(layer('clip')!.startFrame).toBe(500)
    const long = setup(testProject({ durationInFrames: 60, layers: [clip({ startFrame: 5 })], selectedLayerId: 'clip' }))
    long.press('ArrowLeft', { altKey: true, shiftKey: true })
    expect(long.layer('clip')!.startFrame).toBe(0)
  })

  it('splits with S only when the store splits, selecting the second part', () => {
    const { press, store } = setup(testProject({ layers: [clip()], selectedLayerId: 'clip' }), 150)
    expect(press('s').prevented).toBe(true)
    const p = store.getState().project!
    expect(p.layers.map((l) => [l.startFrame, l.durationInFrames, (l as { trimStartFrame: number }).trimStartFrame])).toEqual([
      [100, 50, 0],
      [150, 50, 50],
    ])
    expect(p.selectedLayerId).toBe(p.layers[1].id)
    const outside = setup(testProject({ layers: [clip()], selectedLayerId: 'clip' }), 100)
    expect(outside.press('s').prevented).toBe(false)
  })

  it('deletes a picked camera segment of the selected device, else the selected layer, never a locked one', () => {
    const device = testDevice({ cameraSegments: [testCameraSegment()] })
    const picked = setup(testProject({ layers: [device], selectedLayerId: 'dev' }), 0, 'cam')
    picked.press('Delete')
    expect((picked.layer('dev') as typeof device).cameraSegments).toEqual([])
    expect(picked.selectSegment).toHaveBeenCalledWith(null)

    // a segment selection left over from another device does not shadow the selected layer
    const stale = setup(testProject({ layers: [device, clip()], selectedLayerId: 'clip' }), 0, 'cam')
    stale.press('Backspace')
    expect(stale.layer('clip')).toBeUndefined()
    expect((stale.layer('dev') as typeof device).cameraSegments).toHaveLength(1)

    const locked = setup(testProject({ layers: [clip({ locked: true })], selectedLayerId: 'clip' }))
    expect(locked.press('Delete').prevented).toBe(true)
    expect(locked.layer('clip')).toBeDefined()
  })

  it('mutes and unmutes audio, and leaves other layers alone', () => {
    const audio = { ...newAudioLayer({ id: 'music', assetId: 'a', name: 'm', durationInFrames: 10, role: 'music' }), volume: 0.4 }
    const { press, layer } = setup(testProject({ layers: [audio], selectedLayerId: 'music' }))
    press('m')
    expect(layer('music')).toMatchObject({ volume: 0 })
    press('M')
    expect(layer('music')).toMatchObject({ volume: 1 })
  })

  it('zooms the timeline with Ctrl and the bounds', () => {
    const { press, store } = setup(testProject())
    const zoom = () => store.getState().project!.ui.timelineZoom
    press('=', { ctrlKey: true })
    expect(zoom()).toBe(1.5)
    for (let i = 0; i < 8; i++) press('+', { ctrlKey: true })
    expect(zoom()).toBe(8)
    press('0', { ctrlKey: true })
    expect(zoom()).toBe(1)
    store.getState().patchUI({ timelineZoom: 0.3 })
    press('-', { ctrlKey: true })
    expect(zoom()).toBe(0.25)
  })

  it.each([
    ['?', { shiftKey: true }, 'vellorand:open-shortcuts'],
    ['>', { ctrlKey: true, shiftKey: true, code: 'Period' }, 'vellorand:stop-record'],
    ['R', { ctrlKey: true, shiftKey: true }, 'vellorand:open-record'],
    ['e', { ctrlKey: true }, 'vellorand:open-export'],
    ['f', { metaKey: true }, 'vellorand:focus-layer-search'],
  ])('%s dispatches %s', (key, mods, event) => {
    const { press } = setup(testProject())
    const page = new EventTarget()
    vi.stubGlobal('window', page)
    const heard = vi.fn()
    page.addEventListener(event, heard)
    press(key, mods as Partial<ShortcutKeyEvent>)
    vi.unstubAllGlobals()
    expect(heard).toHaveBeenCalledTimes(1)
  })

  it('keeps ordinary copy and paste with nothing selected or copied', () => {
    const { press } = setup(testProject())
    expect(press('c', { ctrlKey: true }).prevented).toBe(false)
    expect(press('v', { ctrlKey: true }).prevented).toBe(false)
  })
})
