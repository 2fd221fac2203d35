import { describe, expect, it } from 'vitest'
import { colorWithAlpha } from '../color'
import { DEFAULT_TEXT_STYLE } from '../textStyle'
import type { Background, TextStyle } from '../types'
import { backgroundToCss } from './backgroundCss'
import { BACKGROUND_SWATCHES } from './backgrounds'
import { textBoxStyle, textGlyphStyle } from './textCss'

describe('backgroundToCss', () => {
  const swatch = (id: string) => BACKGROUND_SWATCHES.find((s) => s.id === id)!.value
  it.each<[string, Background, string]>([
    ['sunset', swatch('sunset'), 'linear-gradient(135deg, #ff6b6b 0%, #feca57 100%)'],
    ['midnight', swatch('midnight'), 'linear-gradient(135deg, #0f0c29 0%, #302b63 50%, #24243e 100%)'],
    ['a fractional stop', { kind: 'gradient', angle: 90, stops: [{ offset: 0.125, color: 'red' }] }, 'linear-gradient(90deg, red 13%)'],
    ['solid', { kind: 'solid', color: '#F4F4F5' }, '#F4F4F5'],
    ['none', { kind: 'none' }, 'transparent'],
    ['effect without base', { kind: 'effect', effect: { kind: 'video-bg', assetId: 'a', blur: 0 }, seed: 0, opacity: 1 }, '#000000'],
    ['effect with base', { kind: 'effect', effect: { kind: 'image-bg', url: '/x.jpg', blur: 0 }, seed: 0, baseColor: '#0a0a0a', opacity: 1 }, '#0a0a0a'],
  ])('%s', (_, background, css) => {
    expect(backgroundToCss(background)).toBe(css)
  })
})

describe('colorWithAlpha', () => {
  it.each([
    ['#fff', 0.5, 'rgba(255, 255, 255, 0.5)'],
    ['#ffffff', 0.56, 'rgba(255, 255, 255, 0.56)'],
    ['  #7C5CFF ', 1, 'rgba(124, 92, 255, 1)'],
    ['#fff', 2, 'rgba(255, 255, 255, 1)'],
    ['#000', -1, 'rgba(0, 0, 0, 0)'],
    [' red ', 0.5, 'red'],
    ['rgb(1, 2, 3)', 0.5, 'rgb(1, 2, 3)'],
    ['#12345', 0.5, '#12345'],
  ])('%j at %d', (color, alpha, css) => {
    expect(colorWithAlpha(color, alpha)).toBe(css)
  })
})

const style = (patch: Partial<TextStyle>): TextStyle => ({ ...DEFAULT_TEXT_STYLE, ...patch })

describe('textBoxStyle', () => {
  it('draws nothing for the default style', () => {
    expect(textBoxStyle(DEFAULT_TEXT_STYLE)).toEqual({})
  })

  it('a border alone gets padding and radius, no fill, and an opaque border', () => {
    expect(textBoxStyle(style({ borderWidth: 2, borderColor: '#fff', paddingX: 10, paddingY: 4, backgroundRadius: 8 }))).toEqual({
      borderRadius: '8px',
      padding: '4px 10px',
      border: '2px solid rgba(255, 255, 255, 1)',
    })
  })

  it('a box fills, shadows and softens its border', () => {
    expect(
      textBoxStyle(style({ backgroundOpacity: 0.5, backgroundColor: '#000000', borderWidth: 1, borderColor: '#ffffff', backgroundBlur: 12 })),
    ).toEqual({
      background: 'rgba(0, 0, 0, 0.5)',
      backdropFilter: 'blur(12px)',
      WebkitBackdropFilter: 'blur(12px)',
      borderRadius: '0px',
      padding: '0px 0px',
      border: '1px solid rgba(255, 255, 255, 0.56)',
      boxShadow: '0 18px 55px rgba(0, 0, 0, 0.28), inset 0 1px 0 rgba(255, 255, 255, 0.16)',
    })
  })

  it('blurs the backdrop even without a box, and clamps the box opacity', () => {
    expect(textBoxStyle(style({ backgroundBlur: 6 }))).toEqual({ backdropFilter: 'blur(6px)', WebkitBackdropFilter: 'blur(6px)' })
    expect(textBoxStyle(style({ backgroundOpacity: 3 })).background).toBe('rgba(0, 0, 0, 1)')
    expect(textBoxStyle(style({ borderWidth: -4 })).border).toBeUndefined()
  })
})

describe('textGlyphStyle', () => {
  it.each<[string, Partial<TextStyle>, string]>([
    ['none', { textShadow: 'none' }, 'none'],
    ['soft', { textShadow: 'soft' }, '0 14px 34px rgba(0, 0, 0, 0.38)'],
    ['hard', { textShadow: 'hard' }, '0 5px 0 rgba(0, 0, 0, 0.78), 0 12px 18px rgba(0, 0, 0, 0.28)'],
    ['glow', { textShadow: 'glow', color: '#67e8f9' }, '0 0 18px rgba(103, 232, 249, 0.55), 0 0 42px rgba(103, 232, 249, 0.28)'],
    [
      'neon',
      { textShadow: 'neon', color: '#fff' },
      '0 0 7px rgba(255, 255, 255, 0.95), 0 0 22px rgba(255, 255, 255, 0.72), 0 0 56px rgba(255, 255, 255, 0.44)',
    ],
    ['lifted', { textShadow: 'lifted' }, '0 2px 0 rgba(255, 255, 255, 0.14), 0 18px 34px rgba(0, 0, 0, 0.46)'],
  ])('shadow %s', (_, patch, shadow) => {
    expect(textGlyphStyle(style(patch)).textShadow).toBe(shadow)
  })

  it('plain text: colour at its opacity, transform and stroke when set', () => {
    expect(textGlyphStyle(style({ color: '#ff0000', textOpacity: 0.25, textTransform: 'uppercase', textStrokeWidth: 2, textStrokeColor: '#000' }))).toEqual({
      color: 'rgba(255, 0, 0, 0.25)',
      textTransform: 'uppercase',
      textShadow: '0 14px 34px rgba(0, 0, 0, 0.38)',
      WebkitTextStroke: '2px #000',
    })
  })

  it('gradient text: transparent fill clipped to the glyphs, opacity ignored', () => {
    const css = textGlyphStyle(
      style({ textGradient: 'custom', gradientAngle: 120, gradientFrom: '#111111', gradientVia: '#222222', gradientTo: '#333333', textOpacity: 0.1 }),
    )
    expect(css).toMatchObject({
      color: 'transparent',
      backgroundImage: 'linear-gradient(120deg, #111111, #222222, #333333)',
      backgroundClip: 'text',
      WebkitBackgroundClip: 'text',
      WebkitTextFillColor: 'transparent',
    })
    expect(css.textTransform).toBeUndefined()
  })
})
