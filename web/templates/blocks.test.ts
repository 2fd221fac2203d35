import { describe, expect, it } from 'vitest'
import { counterTextAt } from '@/composition/text/counter'
import { DEFAULT_TEXT_STYLE } from '@/model/textStyle'
import type { ShapeLayer, TextLayer } from '@/model/types'
import { gradientBackground, makeBlock, makeLayerTransition, makeShapeLayer, makeTextLayer, solidBackground } from './blockFactories'
import { BUILT_IN_BLOCKS, findBlock } from './blocks'
import { CORE_BLOCKS } from './coreBlocks'
import { STYLED_BLOCKS } from './styledBlocks'

describe('layer factories', () => {
  it.each([
    ['', 'Text'],
    ['Make it move', 'Make it move'],
    ['abcdefghijklmnopqrstuvwxyz0123', 'abcdefghijklmnopqrst'],
  ])('a text %j is named %j', (text, name) => {
    expect(makeTextLayer({ text }).name).toBe(name)
  })

  it('a text layer starts from the default style and the block animations, and its fields win', () => {
    const layer = makeTextLayer({ text: 'Hi', fontSize: 40, intro: { effect: 'typewriter', durationInFrames: 100, easing: 'linear' } })
    expect(layer).toMatchObject({
      ...DEFAULT_TEXT_STYLE,
      type: 'text', text: 'Hi', fontSize: 40, align: 'center', x: 0, y: 0, rotateX: 0, rotateY: 0, rotateZ: 0,
      behindDevices: false, granularity: 'whole', staggerFrames: 0, transitions: [],
      intro: { effect: 'typewriter', durationInFrames: 100, easing: 'linear' },
      outro: { effect: 'fade', durationInFrames: 14, easing: 'easeIn' },
    })
    expect(layer).not.toHaveProperty('id')
    expect(layer).not.toHaveProperty('startFrame')
  })

  it('a shape layer has the block defaults', () => {
    expect(makeShapeLayer({ width: 12 })).toEqual({
      type: 'shape', name: 'Shape', transitions: [], shape: 'rectangle', x: 0, y: 0, width: 12, height: 200, rotation: 0,
      fillColor: '#7C5CFF', fillOpacity: 0.85, borderColor: '#FFFFFF', borderWidth: 0, borderRadius: 16,
    })
  })

  it('transitions ease in and out unless told, backgrounds have their two forms', () => {
    expect(makeLayerTransition('translateX', 0, 28, -1200, 1200)).toEqual({ property: 'translateX', fromFrame: 0, toFrame: 28, fromValue: -1200, toValue: 1200, easing: 'easeInOut' })
    expect(makeLayerTransition('translateX', 1, 2, 3, 4, 'linear').easing).toBe('linear')
    expect(solidBackground('#08080A')).toEqual({ kind: 'solid', color: '#08080A' })
    expect(gradientBackground(155, '#0B1826', '#0A0A14')).toEqual({
      kind: 'gradient', angle: 155, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#0A0A14' }],
    })
  })

  it('a block without its own length lasts until its last layer ends, at least one frame', () => {
    const entry = { id: 'b', name: 'B', tagline: '', accent: '#fff', category: 'title' as const }
    const layer = (startFrame: number, durationInFrames: number) => ({ ...makeShapeLayer(), id: `b:${startFrame}`, startFrame, durationInFrames })
    expect(makeBlock({ ...entry, layers: [layer(0, 150), layer(40, 130)] }).durationInFrames).toBe(170)
    expect(makeBlock({ ...entry, layers: [] }).durationInFrames).toBe(1)
    expect(makeBlock({ ...entry, durationInFrames: 90, layers: [layer(0, 150)] }).durationInFrames).toBe(90)
    expect(makeBlock({ ...entry, layers: [] })).not.toHaveProperty('background')
  })
})

const CATEGORY_COUNTS = { title: 16, reveal: 8, logo: 11, ui: 7, stats: 11, cta: 6, accent: 6, transition: 6 }
const DARK_SOLIDS = ['#08080A', '#0A0A0B', '#0D0A06', '#0A0A0C', '#0B0A08', '#060606']

describe('BUILT_IN_BLOCKS', () => {
  it('holds the 71 blocks, the first table before the styled families, title-card first and sweep-c last', () => {
    const ids = BUILT_IN_BLOCKS.map((b) => b.id)
    expect(ids).toHaveLength(71)
    expect(new Set(ids).size).toBe(71)
    expect([CORE_BLOCKS.length, STYLED_BLOCKS.length]).toEqual([35, 36])
    expect(ids).toEqual([...CORE_BLOCKS, ...STYLED_BLOCKS].map((b) => b.id))
    expect([ids[0], ids.at(-1)]).toEqual(['title-card', 'sweep-c'])
    const counts: Record<string, number> = {}
    for (const b of BUILT_IN_BLOCKS) counts[b.category!] = (counts[b.category!] ?? 0) + 1
    expect(counts).toEqual(CATEGORY_COUNTS)
  })

  it.each(BUILT_IN_BLOCKS.map((b) => [b.id, b] as const))('%s is a well-formed built-in block', (id, block) => {
    expect(block).toMatchObject({ fps: 60, resolution: { width: 1080, height: 1920 }, tier: 'global', createdAt: 0, updatedAt: 0 })
    expect(block.name && block.tagline && block.accent).toBeTruthy()
    expect(block.layers.length).toBeGreaterThan(0)
    const layerIds = block.layers.map((l) => l.id)
    expect(new Set(layerIds).size).toBe(layerIds.length)
    for (const layer of block.layers) {
      expect(layer.id.startsWith(`${id}:`)).toBe(true)
      expect(['text', 'shape']).toContain(layer.type)
      expect(layer.startFrame).toBeGreaterThanOrEqual(0)
      // a block of the usual length brings everything in within its first 40 frames
      if (block.durationInFrames <= 160) expect(layer.startFrame).toBeLessThanOrEqual(40)
      expect(layer.durationInFrames).toBeGreaterThan(0)
      expect(layer.startFrame + layer.durationInFrames).toBeLessThanOrEqual(block.durationInFrames)
    }
    if (block.category === 'transition') {
      expect(block.durationInFrames).toBeGreaterThanOrEqual(16)
      expect(block.durationInFrames).toBeLessThanOrEqual(34)
    } else expect(block.durationInFrames).toBeLessThanOrEqual(300)
  })

  it('gives backgrounds only to the styled families: a near-black solid or a two-stop gradient at 150–200°', () => {
    for (const b of CORE_BLOCKS) expect(b.background).toBeUndefined()
    for (const b of STYLED_BLOCKS) {
      expect(b.id).toMatch(/-[abc]$/)
      const bg = b.background!
      if (bg.kind === 'solid') expect(DARK_SOLIDS).toContain(bg.color)
      else {
        expect(bg.kind).toBe('gradient')
        if (bg.kind !== 'gradient') continue
        expect(bg.angle).toBeGreaterThanOrEqual(150)
        expect(bg.angle).toBeLessThanOrEqual(200)
        expect(bg.stops).toHaveLength(2)
      }
    }
  })

  it('no two blocks are the same composition under another text', () => {
    const shapeOf = (id: string) =>
      JSON.stringify(findBlock(id)!.layers.map(({ id: _id, name: _name, ...rest }) => ('text' in rest ? { ...rest, text: '' } : rest)))
    const shapes = BUILT_IN_BLOCKS.map((b) => shapeOf(b.id))
    expect(new Set(shapes).size).toBe(shapes.length)
  })

  it('findBlock gives the block of an id, and nothing for an unknown id', () => {
    expect(findBlock('kpi-trio')?.name).toBe('KPI trio')
    expect(findBlock('nope')).toBeUndefined()
  })
})

describe('blocks given in full', () => {
  it('title-card', () => {
    const b = findBlock('title-card')!
    expect(b).toMatchObject({ name: 'Title card', accent: '#7C5CFF', tagline: 'Headline, subline, underline', category: 'title', durationInFrames: 150 })
    expect(b.background).toBeUndefined()
    const [h, sub, line] = b.layers as [TextLayer, TextLayer, ShapeLayer]
    expect(h).toMatchObject({
      id: 'title-card:h', type: 'text', text: 'Make it move', startFrame: 0, durationInFrames: 150, fontSize: 132, fontWeight: 800, y: -40,
      intro: { effect: 'scale-in', durationInFrames: 24, easing: 'spring' }, outro: { effect: 'fade', durationInFrames: 16, easing: 'easeIn' },
    })
    expect(sub).toMatchObject({
      text: 'your launch, directed', startFrame: 12, durationInFrames: 138, fontSize: 44, fontWeight: 500, color: '#9CA3AF', textShadow: 'none', y: 84,
      intro: { effect: 'slide-up', durationInFrames: 20, easing: 'easeOut' }, outro: { effect: 'fade', durationInFrames: 14, easing: 'easeIn' },
    })
    expect(line).toMatchObject({
      type: 'shape', width: 220, height: 6, borderRadius: 3, y: 150, fillColor: '#7C5CFF', fillOpacity: 1, startFrame: 22, durationInFrames: 128,
      intro: { effect: 'slide-right', durationInFrames: 16, easing: 'easeOut' }, outro: { effect: 'fade', durationInFrames: 12, easing: 'easeIn' },
    })
  })

  it('counting-pill counts 0 to 11,400 tickets over 80 frames after 8', () => {
    const [pill, n] = findBlock('counting-pill')!.layers as [ShapeLayer, TextLayer]
    expect(pill).toMatchObject({ width: 640, height: 130, borderRadius: 9999, fillColor: '#A3E635', fillOpacity: 1 })
    expect(n).toMatchObject({ startFrame: 8, durationInFrames: 142, color: '#14200A', fontSize: 56 })
    expect([0, 8, 88, 142].map((f) => counterTextAt(n.counter!, f))).toEqual(['0 tickets', '0 tickets', '11,400 tickets', '11,400 tickets'])
  })

  it('kpi-trio staggers its three counters by 8 frames and ends them together', () => {
    const layers = findBlock('kpi-trio')!.layers as TextLayer[]
    const numbers = layers.filter((l) => l.counter)
    expect(numbers.map((l) => [l.x, l.startFrame, l.startFrame + l.durationInFrames, l.counter!.delayFrames])).toEqual([
      [-330, 0, 160, 0], [0, 8, 160, 8], [330, 16, 160, 16],
    ])
    expect(numbers.map((l) => counterTextAt(l.counter!, 200))).toEqual(['250K', '4.9\u2605', '60+'])
  })

  it('light-sweep carries its sweep', () => {
    const [bar] = findBlock('light-sweep')!.layers as [ShapeLayer]
    expect(bar).toMatchObject({ width: 420, height: 2400, rotation: 22, borderRadius: 80, fillOpacity: 0.22, durationInFrames: 28 })
    expect(bar.transitions).toEqual([makeLayerTransition('translateX', 0, 28, -1200, 1200)])
  })
})
