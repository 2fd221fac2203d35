import { describe, expect, it } from 'vitest'
import { newDeviceLayer, newShapeLayer, newTextLayer, newVideoLayer, newAudioLayer } from './layerDefaults'
import { DEFAULT_BLOCK_BACKGROUND, blockPreviewProject, composeTemplateProject, retimeLayers, type BlockSource, type SequenceTemplate } from './retime'
import type { AudioLayer, DeviceLayer, Layer, ShapeLayer, TextLayer, VideoLayer } from './types'

function deepFreeze<T>(value: T): T {
  if (typeof value === 'object' && value !== null) {
    for (const v of Object.values(value)) deepFreeze(v)
    Object.freeze(value)
  }
  return value
}

const at = <T extends Layer>(layer: T, startFrame: number, durationInFrames: number, extra: Partial<T> = {}): T => ({
  ...layer,
  startFrame,
  durationInFrames,
  ...extra,
})

const text = (id: string, extra: Partial<TextLayer> = {}) => at(newTextLayer({ id, fps: 60 }), 15, 45, extra)
const sweep = { property: 'translateX', fromFrame: 10, toFrame: 40, fromValue: -200, toValue: 0, easing: 'easeInOut' as const }

describe('retimeLayers', () => {
  it('from 60 to 30 fps scales lengths and animation lengths with halves up, and shifts', () => {
    const input = deepFreeze([
      text('t', { intro: { effect: 'fade', durationInFrames: 18, easing: 'easeOut' }, outro: { effect: 'fade', durationInFrames: 14, easing: 'easeIn' }, staggerFrames: 5 }),
      at(newShapeLayer({ id: 'one', fps: 60 }), 3, 1, { intro: { effect: 'scale-in', durationInFrames: 9, easing: 'linear' }, transitions: [sweep] }),
    ])
    const before = JSON.stringify(input)
    const [t, shape] = retimeLayers(input, { atFrame: 100, fromFps: 60, toFps: 30 }) as [TextLayer, ShapeLayer]
    expect(JSON.stringify(input)).toBe(before)
    expect(t).toMatchObject({ startFrame: 108, durationInFrames: 23, staggerFrames: 3 })
    expect(t.intro.durationInFrames).toBe(9)
    expect(t.outro.durationInFrames).toBe(7)
    // a 1-frame layer never shrinks to nothing; sweeps are carried in the source frames
    expect(shape).toMatchObject({ startFrame: 102, durationInFrames: 1, intro: { durationInFrames: 5 }, transitions: [sweep] })
  })

  it('from 60 to 24 fps scales a counter and its delay', () => {
    const [t] = retimeLayers([text('c', { counter: { from: 0, to: 100, durationInFrames: 80, delayFrames: 16 } })], { atFrame: 0, fromFps: 60, toFps: 24 }) as TextLayer[]
    expect(t.counter).toEqual({ from: 0, to: 100, durationInFrames: 32, delayFrames: 6 })
    const [noDelay] = retimeLayers([text('c', { counter: { from: 0, to: 9, durationInFrames: 80 } })], { atFrame: 0, fromFps: 60, toFps: 24 }) as TextLayer[]
    expect('delayFrames' in noDelay.counter!).toBe(false)
  })

  it('at the same rate only shifts the start', () => {
    const layers = [text('t', { staggerFrames: 3 }), at(newVideoLayer({ id: 'v', assetId: 'a', name: 'v', durationInFrames: 1 }), 7, 33)]
    const copies = retimeLayers(layers, { atFrame: 40, fromFps: 60, toFps: 60 })
    const strip = ({ id: _id, startFrame: _start, ...rest }: Layer) => rest
    expect(copies.map(strip)).toEqual(layers.map(strip))
    expect(copies.map((l) => l.startFrame)).toEqual([55, 47])
  })

  it('leaves trims, fades, camera frames and click marks in the source frames', () => {
    const device: DeviceLayer = {
      ...newDeviceLayer({ id: 'd', mockup: 'iphone-15', video: { id: 'v', durationInFrames: 120 } }),
      cameraSegments: [{ id: 's', category: 'zoom', startFrame: 30, durationInFrames: 60, focusX: 0.5, focusY: 0.5, zoom: 1.5, rampInFrames: 12, rampOutFrames: 12, easing: 'easeInOut', label: 'Center' }],
      cameraKeyframes: [{ id: 'k', frame: 50, scale: 1, x: 0, y: 0, tiltX: 0, tiltY: 0, tiltZ: 0, easing: 'linear' }],
    }
    const video: VideoLayer = { ...newVideoLayer({ id: 'v', assetId: 'a', name: 'v', durationInFrames: 120 }), trimStartFrame: 30 }
    const audio: AudioLayer = { ...newAudioLayer({ id: 'm', assetId: 'b', name: 'm', durationInFrames: 120, role: 'music' }), fadeInFrames: 20, trimStartFrame: 10 }
    const [d, v, m] = retimeLayers([device, video, audio], { atFrame: 0, fromFps: 60, toFps: 30 }) as [DeviceLayer, VideoLayer, AudioLayer]
    expect(d.cameraSegments[0]).toMatchObject({ startFrame: 30, durationInFrames: 60, rampInFrames: 12 })
    expect(d.cameraKeyframes[0].frame).toBe(50)
    expect(v.trimStartFrame).toBe(30)
    expect([m.fadeInFrames, m.trimStartFrame]).toEqual([20, 10])
    expect(d.durationInFrames).toBe(60)
  })

  it('gives fresh ids and redirects links among the copies only', () => {
    const device = { ...newDeviceLayer({ id: 'd', mockup: 'iphone-15' }), videoLayerIds: ['v1', 'v2'] }
    const v1 = { ...newVideoLayer({ id: 'v1', assetId: 'a', name: 'a', durationInFrames: 60 }), parentLayerId: 'd' }
    const v2 = newVideoLayer({ id: 'v2', assetId: 'b', name: 'b', durationInFrames: 60 })
    const orphan = text('t', { parentLayerId: 'elsewhere' })
    const opts = { atFrame: 0, fromFps: 60, toFps: 60 }

    const [d, c1, c2, t] = retimeLayers([device, v1, v2, orphan], opts) as [DeviceLayer, VideoLayer, VideoLayer, TextLayer]
    expect(d.videoLayerIds).toEqual([c1.id, c2.id])
    expect(c1.parentLayerId).toBe(d.id)
    expect('parentLayerId' in t).toBe(false)

    const [alone] = retimeLayers([device], opts) as DeviceLayer[]
    expect(alone.videoLayerIds).toEqual([])

    const again = retimeLayers([device, v1, v2, orphan], opts)
    const ids = new Set([d, c1, c2, t, ...again].map((l) => l.id))
    expect(ids.size).toBe(8)
    expect(ids.has('d')).toBe(false)
  })

  it('renews the ids of camera segments and keyframes', () => {
    const device = {
      ...newDeviceLayer({ id: 'd', mockup: 'ipad-pro' }),
      cameraKeyframes: [{ id: 'k', frame: 0, scale: 1, x: 0, y: 0, tiltX: 0, tiltY: 0, tiltZ: 0, easing: 'linear' as const }],
    }
    const [d] = retimeLayers([device], { atFrame: 0, fromFps: 30, toFps: 60 }) as DeviceLayer[]
    expect(d.cameraKeyframes[0].id).not.toBe('k')
    expect(d.cameraKeyframes[0].frame).toBe(0)
  })
})

const block = (id: string, layers: Layer[], extra: Partial<BlockSource> = {}): BlockSource => ({
  id,
  name: `Block ${id}`,
  fps: 60,
  resolution: { width: 1080, height: 1920 },
  durationInFrames: 120,
  layers,
  ...extra,
})

describe('composeTemplateProject', () => {
  const template: SequenceTemplate = {
    id: 'tpl',
    name: 'Launch',
    tagline: 'Ship it',
    accent: '#38bdf8',
    fps: 30,
    resolution: { width: 1080, height: 1350 },
    background: { kind: 'solid', color: '#111111' },
    sequence: [
      { blockId: 'intro', atFrame: 0 },
      { blockId: 'missing', atFrame: 10 },
      { blockId: 'outro', atFrame: 60 },
    ],
  }
  const blocks: Record<string, BlockSource> = {
    intro: block('intro', [at(newTextLayer({ id: 'a', fps: 60 }), 0, 120)]),
    outro: block('outro', [at(newTextLayer({ id: 'b', fps: 60 }), 10, 90)]),
  }
  const find = (id: string) => blocks[id]

  it('places retimed blocks, skips unknown ones and lasts until the last layer ends', () => {
    const p = composeTemplateProject(template, find)
    expect(p.layers.map((l) => [l.startFrame, l.durationInFrames])).toEqual([
      [0, 60],
      [65, 45],
    ])
    expect(p).toMatchObject({
      id: 'tpl',
      name: 'Launch',
      fps: 30,
      durationInFrames: 110,
      resolution: template.resolution,
      background: template.background,
      backgroundSegments: [],
      selectedLayerId: null,
      createdAt: 0,
      updatedAt: 0,
      isTemplate: true,
      templateMeta: { tagline: 'Ship it', accent: '#38bdf8' },
    })
    expect(p.ui.sidebarWidth).toBe(256)
  })

  it('keeps its own length, and lasts at least one frame when empty', () => {
    expect(composeTemplateProject({ ...template, durationInFrames: 300 }, find).durationInFrames).toBe(300)
    expect(composeTemplateProject(template, () => undefined).durationInFrames).toBe(1)
  })
})

describe('blockPreviewProject', () => {
  it('shows the block alone in its own frames and ids, on the dark default', () => {
    const layers = [at(newTextLayer({ id: 'a', fps: 60 }), 100, 150)]
    const b = deepFreeze(block('hero', layers))
    const p = blockPreviewProject(b)
    expect(p).toMatchObject({ id: 'preview-hero', name: 'Block hero', fps: 60, durationInFrames: 250, selectedLayerId: null, createdAt: 0 })
    expect(p.background).toEqual(DEFAULT_BLOCK_BACKGROUND)
    expect(p.layers).toEqual(layers)
    expect(p.layers[0]).not.toBe(b.layers[0])
    expect('isTemplate' in p).toBe(false)
  })

  it('uses the block background when it has one', () => {
    const background = { kind: 'solid' as const, color: '#123456' }
    expect(blockPreviewProject(block('x', [], { background })).background).toEqual(background)
  })
})
