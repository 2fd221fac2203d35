import { DISPLAY_FONT, ROUNDED_FONT, SERIF_FONT, TEXT_FONT } from '../fonts'
import { DEFAULT_TEXT_STYLE } from '../textStyle'
import type { TextGradientId, TextStyle, TextStylePresetId } from '../types'

export interface TextGradientPreset {
  id: Exclude<TextGradientId, 'custom'>
  name: string
  from: string
  via: string
  to: string
  angle: number
}

export const TEXT_GRADIENTS: readonly TextGradientPreset[] = [
  { id: 'none', name: 'Solid', from: '#ffffff', via: '#ffffff', to: '#ffffff', angle: 135 },
  { id: 'sunset', name: 'Sunset', from: '#fde047', via: '#fb7185', to: '#8b5cf6', angle: 135 },
  { id: 'aurora', name: 'Aurora', from: '#6ee7b7', via: '#67e8f9', to: '#c084fc', angle: 120 },
  { id: 'ocean', name: 'Ocean', from: '#38bdf8', via: '#2dd4bf', to: '#a7f3d0', angle: 115 },
  { id: 'gold', name: 'Gold', from: '#fff7ad', via: '#f59e0b', to: '#7c2d12', angle: 130 },
  { id: 'candy', name: 'Candy', from: '#f9a8d4', via: '#c084fc', to: '#60a5fa', angle: 125 },
  { id: 'fire', name: 'Fire', from: '#fef3c7', via: '#f97316', to: '#dc2626', angle: 145 },
  { id: 'ice', name: 'Ice', from: '#ffffff', via: '#bfdbfe', to: '#06b6d4', angle: 130 },
  { id: 'chrome', name: 'Chrome', from: '#ffffff', via: '#94a3b8', to: '#111827', angle: 105 },
]

export type TextGradientPatch = Pick<TextStyle, 'textGradient' | 'gradientFrom' | 'gradientVia' | 'gradientTo' | 'gradientAngle'>

/** The five gradient keys of a text for a gradient preset; "none" turns the gradient off with white colours. */
export function textGradientPatch(preset: TextGradientPreset): TextGradientPatch {
  return {
    textGradient: preset.id,
    gradientFrom: preset.from,
    gradientVia: preset.via,
    gradientTo: preset.to,
    gradientAngle: preset.angle,
  }
}

export interface TextStylePreset {
  id: TextStylePresetId
  name: string
  hint: string
  /** Colour of the preview card's label. */
  accent: string
  /** CSS background of the preview card. */
  previewBackground: string
  /** A whole text style: the defaults with the preset's values laid over them. */
  patch: TextStyle
}

const preset = (
  id: TextStylePresetId,
  name: string,
  hint: string,
  accent: string,
  previewBackground: string,
  values: Partial<TextStyle>,
): TextStylePreset => ({
  id,
  name,
  hint,
  accent,
  previewBackground,
  patch: { ...DEFAULT_TEXT_STYLE, ...values, stylePreset: id },
})

/** The quick styles of the text inspector. */
export const TEXT_STYLE_PRESETS: readonly TextStylePreset[] = [
  preset('clean', 'Clean', 'Minimal title', '#fafafa', 'linear-gradient(160deg, #1c1c1f, #09090b)', {
    fontFamily: DISPLAY_FONT, fontSize: 96, fontWeight: 600,
    letterSpacing: -2, lineHeight: 1.04, textShadow: 'lifted',
  }),
  preset('glassmorphism', 'Glass', 'Frosted caption', '#a5f3fc', 'linear-gradient(150deg, #0e7490, #1e3a8a 55%, #0f172a)', {
    fontFamily: DISPLAY_FONT, fontSize: 72, fontWeight: 600,
    letterSpacing: -1, lineHeight: 1.1, textShadow: 'soft',
    backgroundColor: '#ffffff', backgroundOpacity: 0.1, backgroundBlur: 26, backgroundRadius: 28,
    paddingX: 40, paddingY: 24, borderColor: '#ffffff', borderWidth: 1,
  }),
  preset('subtitle', 'Subtitle', 'Clean lower third', '#e5e7eb', 'linear-gradient(160deg, #1f2937, #0b0f19)', {
    fontFamily: TEXT_FONT, fontSize: 52, fontWeight: 600,
    letterSpacing: -0.2, lineHeight: 1.22, textShadow: 'none',
    backgroundColor: '#0a0a0a', backgroundOpacity: 0.72, backgroundBlur: 8, backgroundRadius: 12,
    paddingX: 26, paddingY: 12,
  }),
  preset('poster', 'Poster', 'Big impact', '#fb7185', 'linear-gradient(150deg, #9f1239, #f97316)', {
    fontFamily: DISPLAY_FONT, fontSize: 120, fontWeight: 800,
    color: '#ffffff', textGradient: 'sunset', gradientFrom: '#fde68a', gradientVia: '#fb7185', gradientTo: '#a855f7',
    gradientAngle: 135, letterSpacing: -2, lineHeight: 0.92, textTransform: 'uppercase', textShadow: 'lifted',
  }),
  preset('neon', 'Neon', 'Glow effect', '#67e8f9', 'radial-gradient(circle at 68% 26%, #0e7490, #020617 72%)', {
    fontFamily: DISPLAY_FONT, fontSize: 84, fontWeight: 700,
    color: '#67e8f9', textGradient: 'none', letterSpacing: -0.5, lineHeight: 1.02, textTransform: 'none', textShadow: 'neon',
  }),
  preset('editorial', 'Editorial', 'Premium serif', '#f5f5f4', 'linear-gradient(150deg, #292524, #1c1917)', {
    fontFamily: SERIF_FONT, fontSize: 96, fontWeight: 600,
    color: '#fafaf9', letterSpacing: -1.5, lineHeight: 1, textShadow: 'lifted',
  }),
  preset('outline', 'Outline', 'Hollow letters', '#e2e8f0', 'linear-gradient(150deg, #1e3a8a, #020617)', {
    fontFamily: DISPLAY_FONT, fontSize: 108, fontWeight: 800,
    color: '#ffffff', textOpacity: 0, letterSpacing: -1, lineHeight: 0.98, textTransform: 'uppercase', textShadow: 'none',
    textStrokeWidth: 2, textStrokeColor: '#ffffff',
  }),
  preset('badge', 'Badge', 'Modern pill', '#fafafa', 'linear-gradient(150deg, #334155, #0f172a)', {
    fontFamily: ROUNDED_FONT, fontSize: 58, fontWeight: 700,
    color: '#0a0a0a', letterSpacing: 0, lineHeight: 1, textTransform: 'none', textShadow: 'none',
    backgroundColor: '#ffffff', backgroundOpacity: 1, backgroundRadius: 999, paddingX: 34, paddingY: 16,
  }),
  preset('cinematic', 'Cinematic', 'Trailer titles', '#e7e5e4', 'linear-gradient(150deg, #0c0a09, #292524 60%, #0c0a09)', {
    fontFamily: DISPLAY_FONT, fontSize: 80, fontWeight: 300,
    color: '#f5f5f4', letterSpacing: 10, lineHeight: 1.24, textTransform: 'uppercase', textShadow: 'soft',
  }),
  preset('aurora', 'Aurora', 'Gradient title', '#67e8f9', 'linear-gradient(150deg, #0f172a, #134e4a 46%, #4c1d95)', {
    fontFamily: DISPLAY_FONT, fontSize: 100, fontWeight: 700,
    color: '#ffffff', textGradient: 'aurora', gradientFrom: '#6ee7b7', gradientVia: '#22d3ee', gradientTo: '#a78bfa',
    gradientAngle: 120, letterSpacing: -2, lineHeight: 1, textShadow: 'glow',
  }),
  preset('gold', 'Gold', 'Luxury serif', '#e2c07a', 'radial-gradient(circle at 50% 18%, #5c4514, #0a0a0a 74%)', {
    fontFamily: SERIF_FONT, fontSize: 100, fontWeight: 600,
    color: '#fde68a', textGradient: 'gold', gradientFrom: '#fef3c7', gradientVia: '#d4a017', gradientTo: '#92400e',
    gradientAngle: 120, letterSpacing: -0.5, lineHeight: 1, textTransform: 'none', textShadow: 'lifted',
  }),
  preset('chrome', 'Chrome', 'Metallic edge', '#cbd5e1', 'linear-gradient(150deg, #0f172a, #64748b 55%, #020617)', {
    fontFamily: DISPLAY_FONT, fontSize: 100, fontWeight: 800,
    color: '#ffffff', textGradient: 'chrome', gradientFrom: '#ffffff', gradientVia: '#cbd5e1', gradientTo: '#475569',
    gradientAngle: 105, letterSpacing: -1.5, lineHeight: 0.96, textTransform: 'uppercase', textShadow: 'lifted',
  }),
]
