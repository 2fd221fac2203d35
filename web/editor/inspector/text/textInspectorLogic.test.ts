import { describe, expect, it } from 'vitest'
import { DEFAULT_TEXT_STYLE } from '@/model/textStyle'
import {
  TEXT_SIZE_PRESETS,
  counterDecimals,
  counterNumber,
  counterTogglePatch,
  effectForTab,
  openTextTab,
  padDot,
  padPosition,
  positionPresets,
  previewTextStyle,
  textAnimationDurationMax,
  textEditPatch,
} from './textInspectorLogic'

const portrait = { width: 1080, height: 1920 }

describe('text edits', () => {
  it('"Hero" sets size, weight and upper case', () => {
    expect(TEXT_SIZE_PRESETS.find((p) => p.label === 'Hero')!.patch).toEqual({ fontSize: 120, fontWeight: 900, textTransform: 'uppercase' })
  })

  it('renames the layer after the first 20 characters, counting emoji as one', () => {
    expect(textEditPatch('Ship faster with less code')).toEqual({ text: 'Ship faster with less code', name: 'Ship faster with les' })
    expect(textEditPatch('🚀'.repeat(25)).name).toBe('🚀'.repeat(20))
  })

  it('the counter switch stores a fresh counter over the layer, and off removes it', () => {
    expect(counterTogglePatch(true, 180)).toEqual({
      counter: { from: 0, to: 100, durationInFrames: 180, decimals: 0, separator: true, easing: 'easeOut' },
    })
    expect(counterTogglePatch(false, 180).counter).toBeUndefined()
  })

  it.each([
    ['12.5', 12.5, 4],
    ['abc', 0, 0],
    ['', 0, 0],
    ['-3', -3, 0],
    ['2.5', 2.5, 3],
    ['9', 9, 4],
  ])('typed %j: number %d, decimals %d', (typed, n, decimals) => {
    expect(counterNumber(typed)).toBe(n)
    expect(counterDecimals(typed)).toBe(decimals)
  })
})

describe('preview style', () => {
  it('scales boxes and strokes down, keeping zero widths at zero', () => {
    const s = previewTextStyle({ ...DEFAULT_TEXT_STYLE, paddingX: 40, paddingY: 21, backgroundRadius: 11, borderWidth: 1, textStrokeWidth: 1 })
    expect(s).toMatchObject({ paddingX: 14, paddingY: 7, backgroundRadius: 5, borderWidth: 1, textStrokeWidth: 0.75 })
    expect(previewTextStyle({ ...DEFAULT_TEXT_STYLE, borderWidth: 0, textStrokeWidth: 0 })).toMatchObject({ borderWidth: 0, textStrokeWidth: 0 })
    expect(previewTextStyle({ ...DEFAULT_TEXT_STYLE, borderWidth: 6, textStrokeWidth: 4 })).toMatchObject({ borderWidth: 3, textStrokeWidth: 1.8 })
  })
})

describe('position', () => {
  it('"Top" and "Bottom" sit at 62% of the half height', () => {
    expect(positionPresets(portrait).map((p) => [p.label, p.x, p.y])).toEqual([
      ['Top', 0, -595],
      ['Center', 0, 0],
      ['Bottom', 0, 595],
    ])
  })

  it.each([
    [0.5, 0.5, 0, 0],
    [0, 0, -540, -960],
    [1, 1, 540, 960],
    [1.25, -0.1, 810, -1152], // past the pad's edge: not clamped
  ])('pad point (%d, %d) → (%d, %d) and back', (u, v, x, y) => {
    expect(padPosition(u, v, portrait)).toEqual({ x, y })
    const dot = padDot(x, y, portrait)
    expect(dot.u).toBeCloseTo(u)
    expect(dot.v).toBeCloseTo(v)
  })
})

describe('text animation tabs', () => {
  it.each([
    [undefined, 'fade', 'fade'],
    [undefined, 'rotate-3d-down', '3d'],
    [undefined, 'no-such-effect', 'fade'],
    ['slide', 'fade', 'slide'],
    ['bogus', 'typewriter', 'special'],
  ])('stored %s, effect %s → tab %s', (stored, effect, tab) => {
    expect(openTextTab(stored, effect)).toBe(tab)
  })

  it.each([
    ['3d', 'fade', 'rotate-3d-up'],
    ['fade', 'slide-up', 'fade'],
    ['special', 'none', 'typewriter'],
    ['slide', 'slide-left', 'slide-left'],
    ['fade', 'none', 'none'],
  ] as const)('tab %s with effect %s → %s', (family, effect, next) => {
    expect(effectForTab(family, effect)).toBe(next)
  })

  it.each([
    [120, 60, 120],
    [600, 60, 240],
    [1, 30, 1],
  ])('a %i-frame layer at %i fps animates for at most %i frames', (limit, fps, max) => {
    expect(textAnimationDurationMax(limit, fps)).toBe(max)
  })
})
