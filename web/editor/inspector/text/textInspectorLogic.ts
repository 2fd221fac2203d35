import type { CSSProperties } from 'react'
import { round } from '@/model/math'
import { textBoxStyle, textGlyphStyle } from '@/model/presets/textCss'
import { newTextCounter } from '@/model/layerDefaults'
import type { Resolution, TextAnimationId, TextCounter, TextLayer, TextShadowKind, TextStyle, TextTransform } from '@/model/project'
import { TEXT_ANIMATIONS, TEXT_ANIMATION_FAMILIES, type TextAnimationFamilyId } from '@/composition/text/textAnimations'

export const FONT_WEIGHTS = [300, 400, 500, 600, 700, 800, 900] as const

export const TEXT_COLOR_SWATCHES = ['#ffffff', '#111111', '#fde047', '#fb7185', '#a7f3d0', '#67e8f9', '#c4b5fd', '#f97316'] as const

export const TEXT_CASE_OPTIONS: readonly { value: TextTransform; label: string }[] = [
  { value: 'none', label: 'As typed' },
  { value: 'uppercase', label: 'UPPER' },
  { value: 'capitalize', label: 'Title' },
]

export const TEXT_SHADOW_OPTIONS: readonly { value: TextShadowKind; label: string }[] = [
  { value: 'none', label: 'None' },
  { value: 'soft', label: 'Soft' },
  { value: 'hard', label: 'Punch' },
  { value: 'glow', label: 'Glow' },
  { value: 'neon', label: 'Neon' },
  { value: 'lifted', label: 'Lifted' },
]

/** The three size buttons under the text field. */
export const TEXT_SIZE_PRESETS: readonly { label: string; patch: Partial<TextLayer> }[] = [
  { label: 'Caption', patch: { fontSize: 56, fontWeight: 700 } },
  { label: 'Title', patch: { fontSize: 92, fontWeight: 800 } },
  { label: 'Hero', patch: { fontSize: 120, fontWeight: 900, textTransform: 'uppercase' } },
]

/** A text edit also renames the layer after its first 20 characters. */
export function textEditPatch(text: string): Pick<TextLayer, 'text' | 'name'> {
  return { text, name: Array.from(text).slice(0, 20).join('') }
}

/** The counter switch: on starts 0 → 100 over the layer; off removes the counter. */
export function counterTogglePatch(on: boolean, layerDurationInFrames: number): Pick<TextLayer, 'counter'> {
  return { counter: on ? newTextCounter(layerDurationInFrames) : undefined }
}

/** "From" and "To": what does not read as a number stores 0. */
export function counterNumber(typed: string): number {
  const n = Number.parseFloat(typed)
  return Number.isFinite(n) ? n : 0
}

/** "Decimals": rounded into 0..4; what does not read as a number stores 0. */
export function counterDecimals(typed: string): number {
  const n = Number.parseFloat(typed)
  return Number.isFinite(n) ? Math.min(4, Math.max(0, round(n))) : 0
}

export function patchCounter(counter: TextCounter, patch: Partial<TextCounter>): Pick<TextLayer, 'counter'> {
  return { counter: { ...counter, ...patch } }
}

/** The style the live preview and the quick-style cards draw with: boxes and strokes scaled down. */
export function previewTextStyle<S extends TextStyle>(style: S): S {
  return {
    ...style,
    paddingX: round(style.paddingX * 0.35),
    paddingY: round(style.paddingY * 0.35),
    backgroundRadius: round(style.backgroundRadius * 0.45),
    borderWidth: style.borderWidth === 0 ? 0 : Math.max(1, style.borderWidth * 0.5),
    textStrokeWidth: style.textStrokeWidth === 0 ? 0 : Math.max(0.75, style.textStrokeWidth * 0.45),
  }
}

/** CSS of a scaled-down text: the preview style's glyphs and box, at `fontSize` with letter spacing × `spacingFactor`. */
export function previewTextCss(style: TextStyle & { lineHeight: number }, fontSize: number, spacingFactor: number): CSSProperties {
  const scaled = previewTextStyle(style)
  return {
    fontFamily: style.fontFamily,
    fontWeight: style.fontWeight,
    lineHeight: style.lineHeight,
    fontSize,
    letterSpacing: `${style.letterSpacing * spacingFactor}px`,
    ...textGlyphStyle(scaled),
    ...textBoxStyle(scaled),
  }
}

/** Half the canvas, rounded: the reach of a text's position either side of the centre. */
export function halfSize(resolution: Resolution): { w: number; h: number } {
  return { w: round(resolution.width / 2), h: round(resolution.height / 2) }
}

export function positionPresets(resolution: Resolution): readonly { label: string; x: number; y: number }[] {
  const { h } = halfSize(resolution)
  return [
    { label: 'Top', x: 0, y: round(-0.62 * h) },
    { label: 'Center', x: 0, y: 0 },
    { label: 'Bottom', x: 0, y: round(0.62 * h) },
  ]
}

/** Position for a point of the pad given as fractions of its box; not clamped, so drags may leave the frame. */
export function padPosition(u: number, v: number, resolution: Resolution): { x: number; y: number } {
  const { w, h } = halfSize(resolution)
  return { x: round((u - 0.5) * 2 * w), y: round((v - 0.5) * 2 * h) }
}

/** Where the pad's dot sits for a position, as fractions of the pad. */
export function padDot(x: number, y: number, resolution: Resolution): { u: number; v: number } {
  const { w, h } = halfSize(resolution)
  return { u: w > 0 ? (x + w) / (2 * w) : 0.5, v: h > 0 ? (y + h) / (2 * h) : 0.5 }
}

const familyOf = (effect: string): TextAnimationFamilyId | undefined => TEXT_ANIMATIONS.find((a) => a.id === effect)?.family

/** The open family tab: the stored one, else the current effect's, else "fade". */
export function openTextTab(stored: string | undefined, effect: string): TextAnimationFamilyId {
  if (stored && TEXT_ANIMATION_FAMILIES.some((f) => f.id === stored)) return stored as TextAnimationFamilyId
  return familyOf(effect) ?? 'fade'
}

/** Choosing a tab moves an effect of another family to the tab's first real effect; else nothing changes. */
export function effectForTab(family: TextAnimationFamilyId, effect: TextAnimationId): TextAnimationId {
  if (familyOf(effect) === family) return effect
  return TEXT_ANIMATIONS.find((a) => a.family === family && a.id !== 'none')?.id ?? effect
}

export function textAnimationName(effect: string): string {
  return TEXT_ANIMATIONS.find((a) => a.id === effect)?.name ?? 'None'
}

/** A text animation lasts up to four seconds and never beyond the layer. */
export function textAnimationDurationMax(limit: number, fps: number): number {
  return Math.min(limit, fps * 4)
}
