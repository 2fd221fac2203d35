import { describe, expect, it } from 'vitest'
import { inferCameraCategory, migrateProject } from './migrate'
import { DEFAULT_TEXT_STYLE } from './textStyle'
import type { DeviceLayer, TextLayer } from './types'

type Json = Record<string, any>

function deepFreeze<T>(value: T): T {
  if (typeof value === 'object' && value !== null) {
    for (const v of Object.values(value)) deepFreeze(v)
    Object.freeze(value)
  }
  return value
}

/** An old document: every input is frozen, so any write to it throws. */
const doc = (fields: Json) => deepFreeze({ id: 'p', fps: 60, durationInFrames: 600, layers: [], ...fields })

const oldText = (fields: Json = {}) => ({
  id: 't',
  type: 'text',
  name: 'Hello',
  startFrame: 0,
  durationInFrames: 180,
  text: 'Hello',
  fontFamily: 'Arial',
  fontSize: 80,
  fontWeight: 700,
  color: '#fff',
  ...fields,
})

const video = (id: string) => ({ id, type: 'video', name: id, startFrame: 0, durationInFrames: 100, assetId: 'a' })
const device = (fields: Json) => ({ id: 'd', type: 'device', name: 'Device', startFrame: 0, durationInFrames: 300, ...fields })

const layerOf = <T>(input: Json, index = 0) => migrateProject(doc(input)).layers[index] as unknown as T

describe('migrateProject: editor layout', () => {
  it.each([
    ['missing', undefined, { sidebarWidth: 256, inspectorWidth: 320, timelineHeight: 288, timelineZoom: 1 }],
    ['too large or small', { sidebarWidth: 1000, timelineZoom: 0.1 }, { sidebarWidth: 480, timelineZoom: 0.25 }],
    ['below and above', { inspectorWidth: 10, timelineHeight: 9000, timelineZoom: 20 }, { inspectorWidth: 240, timelineHeight: 600, timelineZoom: 8 }],
    ['not numbers', { sidebarWidth: 'wide', timelineZoom: null }, { sidebarWidth: 256, timelineZoom: 1 }],
    ['with unknown keys', { deviceTab: 'camera', textTab: 'style', extra: 1 }, { deviceTab: 'camera', textTab: 'style', extra: 1 }],
  ])('%s', (_, ui, expected) => {
    const migrated = migrateProject(doc(ui === undefined ? {} : { ui }))
    expect(migrated.ui).toMatchObject({ sidebarCollapsed: false, inspectorCollapsed: false, timelineCollapsed: false, ...expected })
  })
})

describe('migrateProject: device layers', () => {
  it.each([
    ['old single id, no list', { videoLayerId: 'A' }, ['A']],
    ['list holding another clip', { videoLayerId: 'A', videoLayerIds: ['B'] }, ['B']],
    // the list was written, so the user removed the clip: it must not come back
    ['emptied list', { videoLayerId: 'A', videoLayerIds: [] }, []],
    ['old id naming a deleted layer', { videoLayerId: 'gone' }, []],
    ['neither', {}, []],
  ])('video ids: %s', (_, fields, expected) => {
    const d = layerOf<DeviceLayer>({ layers: [device(fields), video('A'), video('B')] })
    expect(d.videoLayerIds).toEqual(expected)
  })

  it('fills the camera lists, preset and sweeps', () => {
    const d = layerOf<DeviceLayer>({ layers: [device({})] })
    expect(d).toMatchObject({ cameraKeyframes: [], cameraSegments: [], cameraPresetId: 'static', transitions: [] })
  })

  it('moves background changes to project time, merged stably after the project own segments', () => {
    const red = { kind: 'solid', color: '#ff0000' }
    const own = { id: 'own', startFrame: 120, durationInFrames: 30, background: red, rampInFrames: 0, rampOutFrames: 0, easing: 'linear' }
    const migrated = migrateProject(
      doc({
        backgroundSegments: [own],
        layers: [
          device({
            startFrame: 100,
            cameraSegments: [
              { id: 'bg1', category: 'background', startFrame: 20, durationInFrames: 60, background: red, label: 'Red' },
              { id: 'z', category: 'zoom', startFrame: 0, durationInFrames: 60, zoom: 1.5, focusX: 0.5, focusY: 0.5 },
              { id: 'bg2', startFrame: 0, durationInFrames: 40, background: red, rampInFrames: 5, easing: 'spring' },
              { id: 'bg3', category: 'background', startFrame: 50, durationInFrames: 10 },
            ],
          }),
        ],
      }),
    )
    expect(migrated.backgroundSegments).toEqual([
      { id: 'bg2', startFrame: 100, durationInFrames: 40, background: red, rampInFrames: 5, rampOutFrames: 0, easing: 'spring' },
      own,
      { id: 'bg1', startFrame: 120, durationInFrames: 60, background: red, rampInFrames: 0, rampOutFrames: 0, easing: 'easeInOut', label: 'Red' },
      {
        id: 'bg3',
        startFrame: 150,
        durationInFrames: 10,
        background: { kind: 'solid', color: '#0a0a0a' },
        rampInFrames: 0,
        rampOutFrames: 0,
        easing: 'easeInOut',
      },
    ])
    expect((migrated.layers[0] as DeviceLayer).cameraSegments.map((s) => s.id)).toEqual(['z'])
  })

  it('infers the category of segments without a known one', () => {
    const segments = [
      { id: 'a', startFrame: 0, durationInFrames: 30, tiltY: 20, zoom: 1.5, focusX: 0.5, focusY: 0.5 },
      { id: 'b', startFrame: 0, durationInFrames: 30, category: 'mystery', tiltY: 20, zoom: 1, focusX: 0.5, focusY: 0.5 },
      { id: 'c', startFrame: 0, durationInFrames: 30, zoom: 1, focusX: 0.5, focusY: 0.5 },
      { id: 'd', startFrame: 0, durationInFrames: 30, category: 'tilt', zoom: 2 },
    ]
    const d = layerOf<DeviceLayer>({ layers: [device({ cameraSegments: segments })] })
    expect(d.cameraSegments.map((s) => s.category)).toEqual(['closeup', 'tilt', 'zoom', 'tilt'])
  })
})

describe('inferCameraCategory', () => {
  it.each([
    [{ tiltY: 20, zoom: 1.5 }, 'closeup'],
    [{ tiltZ: 5, focusX: 0.2 }, 'closeup'],
    [{ tiltX: 0, zoom: 1, focusX: 0.5, focusY: 0.5 }, 'tilt'],
    [{ zoom: 2 }, 'zoom'],
    [{}, 'zoom'],
  ])('%j → %s', (segment, expected) => {
    expect(inferCameraCategory(segment)).toBe(expected)
  })
})

describe('migrateProject: text layers', () => {
  it('fills style, tilt and animations; lengths come from the document fps', () => {
    const t = layerOf<TextLayer>({ fps: 30, layers: [oldText()] })
    expect(t).toMatchObject({
      granularity: 'whole',
      staggerFrames: 0,
      rotateX: 0,
      rotateY: 0,
      rotateZ: 0,
      behindDevices: false,
      transitions: [],
      intro: { effect: 'fade', durationInFrames: 15, easing: 'easeOut' },
      outro: { effect: 'fade', durationInFrames: 12, easing: 'easeIn' },
      backgroundOpacity: DEFAULT_TEXT_STYLE.backgroundOpacity,
      stylePreset: 'clean',
      lineHeight: 1.1,
      // never filled: every stored text has its own
      fontFamily: 'Arial',
      fontSize: 80,
      color: '#fff',
    })
  })

  it('uses 60 fps for the lengths of a document without fps, and does not add one', () => {
    const input = deepFreeze({ id: 'p', durationInFrames: 600, layers: [oldText()] })
    const migrated = migrateProject(input)
    expect('fps' in migrated).toBe(false)
    expect((migrated.layers[0] as TextLayer).intro.durationInFrames).toBe(30)
    expect((migrated.layers[0] as TextLayer).outro.durationInFrames).toBe(24)
  })

  it.each([
    ['kinetic', { preset: 'kinetic' }, { granularity: 'word', staggerFrames: 4, intro: { effect: 'fade' } }],
    ['slide-up', { preset: 'slide-up' }, { granularity: 'whole', intro: { effect: 'slide-up', durationInFrames: 30 } }],
    ['slide-down', { preset: 'slide-down' }, { intro: { effect: 'slide-down' } }],
    // the old preset key stays in the document; it must not undo later choices on every load
    ['kinetic after edits', { preset: 'kinetic', granularity: 'letter', staggerFrames: 2 }, { granularity: 'letter', staggerFrames: 2 }],
    [
      'existing animations',
      { preset: 'slide-up', intro: { effect: 'typewriter', durationInFrames: 40, easing: 'linear' } },
      { intro: { effect: 'typewriter', durationInFrames: 40, easing: 'linear' } },
    ],
  ])('old preset: %s', (_, fields, expected) => {
    expect(layerOf<TextLayer>({ layers: [oldText(fields)] })).toMatchObject(expected)
  })
})

describe('migrateProject: other layers', () => {
  it.each([
    ['audio', { assetId: 'a', role: 'music', volume: 1, loop: false }, { trimStartFrame: 0, fadeInFrames: 0, fadeOutFrames: 0 }],
    ['transition', {}, { effect: 'fade', direction: 'out', color: '#000000', easing: 'easeInOut' }],
    ['transition', { direction: 'in', easing: 'easeOut', color: '#fff' }, { direction: 'in', easing: 'easeOut', color: '#fff' }],
    ['shape', { shape: 'ellipse' }, { shape: 'ellipse' }],
  ])('%s', (type, fields, expected) => {
    const layer = layerOf<Json>({ layers: [{ id: 'x', type, name: type, startFrame: 0, durationInFrames: 10, ...fields }] })
    expect(layer).toMatchObject({ ...expected, transitions: [] })
  })

  it('keeps unknown layer kinds and existing sweeps', () => {
    const sweep = { property: 'translateX', fromFrame: 0, toFrame: 10, fromValue: 0, toValue: 50, easing: 'easeInOut' }
    const migrated = migrateProject(
      doc({ layers: [{ id: 'u', type: 'sparkles', transitions: [sweep] }, { id: 'v', type: 'video', transitions: [sweep] }] }),
    )
    expect(migrated.layers).toEqual([
      { id: 'u', type: 'sparkles', transitions: [sweep] },
      { id: 'v', type: 'video', transitions: [sweep] },
    ])
  })
})

describe('migrateProject: as a whole', () => {
  const oldDocument = () =>
    doc({
      fps: 30,
      name: 'Old',
      legacyFlag: true,
      ui: { sidebarWidth: 900, deviceTab: 'camera' },
      layers: [
        device({ videoLayerId: 'A', cameraSegments: [{ id: 'bg', category: 'background', startFrame: 5, durationInFrames: 9 }, { id: 's', startFrame: 0, durationInFrames: 30, tiltX: 4 }] }),
        video('A'),
        oldText({ preset: 'kinetic' }),
        { id: 'au', type: 'audio', name: 'Music', startFrame: 0, durationInFrames: 10, assetId: 'm', role: 'music' },
        { id: 'tr', type: 'transition', name: 'Fade', startFrame: 0, durationInFrames: 10 },
      ],
    })

  it('leaves a frozen input untouched and keeps its other keys', () => {
    const input = oldDocument()
    const snapshot = JSON.stringify(input)
    const migrated = migrateProject(input)
    expect(JSON.stringify(input)).toBe(snapshot)
    expect(migrated).not.toBe(input)
    expect(migrated).toMatchObject({ name: 'Old', legacyFlag: true, fps: 30 })
    expect((migrated.layers[0] as Json).videoLayerId).toBe('A')
  })

  it('is idempotent', () => {
    const once = migrateProject(oldDocument())
    const twice = migrateProject(deepFreeze(structuredClone(once)))
    expect(twice).toEqual(once)
  })

  it('rejects a document without a layers list', () => {
    expect(() => migrateProject({ id: 'p' })).toThrow(/layers/)
    expect(() => migrateProject(null)).toThrow(/layers/)
  })
})
