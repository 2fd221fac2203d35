import { describe, expect, it } from 'vitest'
import type { LayerAnimation, TextAnimationId, TextCounter } from '@/model/project'
import { counterTextAt, formatCounterValue } from './counter'
import { splitTextItems } from './splitTextItems'
import { TEXT_ANIMATION_FAMILIES, TEXT_ANIMATIONS } from './textAnimations'
import { combineTextAnimationStyles, textAnimationStyle, textItemStyleAt } from './textAnimationStyle'
import { textBoxIs3d, textBoxTransform, type TextItem } from './textLayout'

const counter = (over: Partial<TextCounter>): TextCounter => ({ from: 0, to: 100, durationInFrames: 60, ...over })
const anim = (effect: TextAnimationId, durationInFrames: number, easing: LayerAnimation['easing'] = 'linear'): LayerAnimation => ({
  effect,
  durationInFrames,
  easing,
})
const NONE = anim('none', 0)

describe('counters', () => {
  it.each([
    ['easeOut 0→250 "K" at frame 30', counter({ to: 250, suffix: 'K', easing: 'easeOut' }), 30, '219K'],
    ['easing defaults to easeOut', counter({ to: 250, suffix: 'K' }), 30, '219K'],
    ['one decimal at its end', counter({ to: 4.9, decimals: 1 }), 60, '4.9'],
    ['before its delay', counter({ from: 5, delayFrames: 10, prefix: '$' }), 9, '$5'],
    ['grouping', counter({ from: 1_400_000, to: 1_400_000 }), 0, '1,400,000'],
    ['no grouping', counter({ from: 1_400_000, to: 1_400_000, separator: false }), 0, '1400000'],
    ['zero length counts as one frame', counter({ to: 10, durationInFrames: 0, easing: 'linear' }), 1, '10'],
  ])('%s', (_name, c, frame, text) => {
    expect(counterTextAt(c, frame)).toBe(text)
  })

  it('clamps decimals the number format would reject', () => {
    expect(formatCounterValue(1.5, counter({ decimals: 25 }))).toBe('1.' + '5'.padEnd(20, '0'))
    expect(formatCounterValue(1.5, counter({ decimals: -3 }))).toBe('2')
    expect(formatCounterValue(1.5, counter({ decimals: Number.NaN }))).toBe('2')
  })

  it('a spring counter overshoots before settling on its end', () => {
    const c = counter({ to: 100, easing: 'spring', durationInFrames: 60 })
    const values = Array.from({ length: 61 }, (_, f) => Number(counterTextAt(c, f)))
    expect(Math.max(...values)).toBeGreaterThan(100)
    expect(values[60]).toBe(100)
  })
})

describe('splitTextItems', () => {
  it('splits words with each space an item, letters per code point', () => {
    expect(splitTextItems('Built for fast teams', 'word')).toEqual(['Built', ' ', 'for', ' ', 'fast', ' ', 'teams'])
    expect(splitTextItems('a  b\nc', 'word')).toEqual(['a', ' ', ' ', 'b', '\n', 'c'])
    expect(splitTextItems('hi 👋🏽', 'letter')).toEqual(['h', 'i', ' ', '👋', '🏽'])
    expect(splitTextItems('one two', 'whole')).toEqual(['one two'])
    expect(splitTextItems('', 'word')).toEqual([])
  })
})

describe('text animation styles', () => {
  it('lists the families and animations in order, each animation in a known family', () => {
    expect(TEXT_ANIMATION_FAMILIES.map((f) => f.id)).toEqual(['fade', 'slide', 'scale', '3d', 'special'])
    expect(TEXT_ANIMATIONS).toHaveLength(13)
    const families = new Set(TEXT_ANIMATION_FAMILIES.map((f) => f.id))
    expect(TEXT_ANIMATIONS.every((a) => families.has(a.family))).toBe(true)
  })

  it.each([
    ['slide-up', 0.25, 'in', { opacity: 0.25, transform: 'translateY(45px)' }],
    ['slide-right', 0.25, 'out', { opacity: 0.75, transform: 'translateX(-20px)' }],
    ['scale-out', 1, 'out', { opacity: 0, transform: 'scale(0.4)' }],
    ['scale-out', 1, 'in', { opacity: 1, transform: 'scale(1)' }],
    ['rotate-3d-down', 0, 'in', { opacity: 0, transform: 'perspective(800px) rotateX(-90deg)', transformOrigin: 'top center' }],
    ['typewriter', 0.5, 'out', { opacity: 1 }],
    ['typewriter', 0.4, 'in', { opacity: 0 }],
    ['none', 0, 'in', { opacity: 0 }],
    ['fade', 7, 'in', { opacity: 1 }],
    ['unknown', 0, 'in', { opacity: 1 }],
  ] as const)('%s at %s %s', (effect, p, dir, style) => {
    expect(textAnimationStyle(effect, p, dir)).toEqual(style)
  })

  it('combines opacities and transforms, the intro origin first', () => {
    const a = { opacity: 0.5, transform: 'translateY(10px)', transformOrigin: 'top center' }
    const b = { opacity: 0.5, transform: 'scale(0.7)', transformOrigin: 'left center' }
    expect(combineTextAnimationStyles(a, b)).toEqual({ opacity: 0.25, transform: 'translateY(10px) scale(0.7)', transformOrigin: 'top center' })
    expect(combineTextAnimationStyles({ opacity: 1, transform: 'none' }, { opacity: 1 })).toEqual({ opacity: 1 })
  })
})

describe('item timing', () => {
  const layer = (intro: LayerAnimation, outro: LayerAnimation, staggerFrames = 0, durationInFrames = 100) => ({
    durationInFrames,
    staggerFrames,
    intro,
    outro,
  })
  const opacity = (l: ReturnType<typeof layer>, k: number, n: number, f: number) => textItemStyleAt(l, k, n, f).opacity

  it('staggers a letter fade: the third letter starts at frame 5 and is full at 14', () => {
    const l = layer(anim('fade', 10), NONE, 2)
    expect(opacity(l, 2, 6, 4)).toBe(0)
    expect(opacity(l, 2, 6, 5)).toBeGreaterThan(0)
    expect(opacity(l, 2, 6, 13)).toBeLessThan(1)
    expect(opacity(l, 2, 6, 14)).toBe(1)
  })

  it('a 100-frame typewriter shows letter k from frame 10k and its outro removes the first letter first', () => {
    const intro = layer(anim('typewriter', 100), NONE)
    for (const k of [0, 3, 9]) {
      if (k > 0) expect(opacity(intro, k, 10, 10 * k - 1)).toBe(0)
      expect(opacity(intro, k, 10, 10 * k)).toBe(1)
    }
    const outro = layer(NONE, anim('typewriter', 100), 0, 200)
    // letter k goes once at most 100 × (10 − k) / 10 frames remain
    expect(opacity(outro, 0, 10, 99)).toBe(1)
    expect(opacity(outro, 0, 10, 100)).toBe(0)
    expect(opacity(outro, 9, 10, 189)).toBe(1)
    expect(opacity(outro, 9, 10, 190)).toBe(0)
  })

  it('a staggered outro removes the last item first and the first item last', () => {
    const l = layer(NONE, anim('fade', 10), 3, 100)
    // item 0 fades over the last 10 frames, item 2 six frames earlier
    expect(opacity(l, 2, 3, 84)).toBe(1)
    expect(opacity(l, 2, 3, 85)).toBeLessThan(1)
    expect(opacity(l, 0, 3, 85)).toBe(1)
    expect(opacity(l, 2, 3, 94)).toBe(0)
    expect(opacity(l, 0, 3, 94)).toBeGreaterThan(0)
  })

  it('"none" shows an item one frame after its stagger start and keeps the first item to the end', () => {
    const l = layer(anim('none', 12), anim('none', 12), 4, 50)
    expect(opacity(l, 1, 3, 4)).toBe(0)
    expect(opacity(l, 1, 3, 5)).toBe(1)
    expect(opacity(l, 0, 3, 49)).toBe(1)
    expect(opacity(l, 2, 3, 41)).toBe(1)
    expect(opacity(l, 2, 3, 42)).toBe(0)
  })
})

describe('textBoxTransform', () => {
  it('adds the 3D turn and the scale only when they are set', () => {
    const base = { x: 10, y: -20, rotateX: 0, rotateY: 0, rotateZ: 0 }
    expect(textBoxTransform(base)).toBe('translate(10px, -20px)')
    expect(textBoxTransform({ ...base, scale: 1 })).toBe('translate(10px, -20px)')
    expect(textBoxTransform({ ...base, rotateZ: 5, scale: 2 })).toBe(
      'translate(10px, -20px) perspective(1500px) rotateX(0deg) rotateY(0deg) rotateZ(5deg) scale(2)',
    )
  })
})

describe('textBoxIs3d', () => {
  const flat = { rotateX: 0, rotateY: 0, rotateZ: 0 }
  const still: TextItem = { text: 'Hi', space: false, style: { opacity: 1 } }
  const space: TextItem = { text: ' ', space: true }
  it.each([
    ['items at rest in an unturned box', flat, [still, space, still], false],
    ['a turned box', { ...flat, rotateY: 20 }, [still], true],
    ['a box turned about z only', { ...flat, rotateZ: 5 }, [still], true],
    ['an item flipping in', flat, [still, { ...still, style: { opacity: 0.5, transform: 'perspective(800px) rotateX(45deg)' } }], true],
    ['an item sliding in', flat, [{ ...still, style: { opacity: 0.5, transform: 'translateY(30px)' } }], true],
    ['no items', flat, [], false],
  ])('%s', (_, layer, items, expected) => {
    expect(textBoxIs3d(layer, items as TextItem[])).toBe(expected)
  })
})
