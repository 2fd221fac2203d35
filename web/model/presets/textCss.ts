import { colorWithAlpha } from '../color'
import { clamp } from '../math'
import type { TextShadowKind, TextStyle } from '../types'

/** CSS values of the box around a text, named as element style properties. */
export interface TextBoxCss {
  background?: string
  backdropFilter?: string
  WebkitBackdropFilter?: string
  borderRadius?: string
  padding?: string
  border?: string
  boxShadow?: string
}

/** CSS values of the glyphs of a text, named as element style properties. */
export interface TextGlyphCss {
  color: string
  textTransform?: string
  textShadow: string
  WebkitTextStroke?: string
  backgroundImage?: string
  backgroundClip?: string
  WebkitBackgroundClip?: string
  WebkitTextFillColor?: string
}

const BOX_SHADOW = '0 18px 55px rgba(0, 0, 0, 0.28), inset 0 1px 0 rgba(255, 255, 255, 0.16)'

/** The CSS text-shadow of a shadow kind; the coloured kinds use the glyph colour `color`. */
export function textShadowCss(kind: TextShadowKind, color: string): string {
  const glow = (...layers: [string, number][]) => layers.map(([len, a]) => `${len} ${colorWithAlpha(color, a)}`).join(', ')
  switch (kind) {
    case 'soft':
      return '0 14px 34px rgba(0, 0, 0, 0.38)'
    case 'hard':
      return '0 5px 0 rgba(0, 0, 0, 0.78), 0 12px 18px rgba(0, 0, 0, 0.28)'
    case 'glow':
      return glow(['0 0 18px', 0.55], ['0 0 42px', 0.28])
    case 'neon':
      return glow(['0 0 7px', 0.95], ['0 0 22px', 0.72], ['0 0 56px', 0.44])
    case 'lifted':
      return '0 2px 0 rgba(255, 255, 255, 0.14), 0 18px 34px rgba(0, 0, 0, 0.46)'
    default:
      return 'none'
  }
}

type BoxKeys =
  | 'backgroundColor'
  | 'backgroundOpacity'
  | 'backgroundBlur'
  | 'backgroundRadius'
  | 'paddingX'
  | 'paddingY'
  | 'borderColor'
  | 'borderWidth'

/**
 * The box behind a text: shown when `backgroundOpacity` > 0; a border alone also gets the
 * padding and radius; a backdrop blur applies even without a box. Keys without a value are absent.
 */
export function textBoxStyle(style: Pick<TextStyle, BoxKeys>): TextBoxCss {
  const alpha = clamp(style.backgroundOpacity, 0, 1)
  const box = alpha > 0
  const borderWidth = Math.max(0, style.borderWidth)
  const css: TextBoxCss = {}
  if (box) css.background = colorWithAlpha(style.backgroundColor, alpha)
  if (style.backgroundBlur > 0) css.backdropFilter = css.WebkitBackdropFilter = `blur(${style.backgroundBlur}px)`
  if (box || borderWidth > 0) {
    css.borderRadius = `${style.backgroundRadius}px`
    css.padding = `${style.paddingY}px ${style.paddingX}px`
  }
  if (borderWidth > 0) css.border = `${borderWidth}px solid ${colorWithAlpha(style.borderColor, box ? 0.56 : 1)}`
  if (box) css.boxShadow = BOX_SHADOW
  return css
}

type GlyphKeys =
  | 'color'
  | 'textOpacity'
  | 'textTransform'
  | 'textShadow'
  | 'textGradient'
  | 'gradientFrom'
  | 'gradientVia'
  | 'gradientTo'
  | 'gradientAngle'
  | 'textStrokeWidth'
  | 'textStrokeColor'

/** The glyphs of a text: plain colour at `textOpacity`, or a gradient clipped to the letters. */
export function textGlyphStyle(style: Pick<TextStyle, GlyphKeys>): TextGlyphCss {
  const gradient = style.textGradient !== 'none'
  const strokeWidth = Math.max(0, style.textStrokeWidth)
  const css: TextGlyphCss = {
    color: gradient ? 'transparent' : colorWithAlpha(style.color, style.textOpacity),
    textShadow: textShadowCss(style.textShadow, style.color),
  }
  if (style.textTransform !== 'none') css.textTransform = style.textTransform
  if (strokeWidth > 0) css.WebkitTextStroke = `${strokeWidth}px ${style.textStrokeColor}`
  if (gradient) {
    css.backgroundImage = `linear-gradient(${style.gradientAngle}deg, ${style.gradientFrom}, ${style.gradientVia}, ${style.gradientTo})`
    css.backgroundClip = css.WebkitBackgroundClip = 'text'
    css.WebkitTextFillColor = 'transparent'
  }
  return css
}
