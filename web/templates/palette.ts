import type { TextGradientPatch } from '@/model/presets/textPresets'

export { SERIF_FONT } from '@/model/fonts'

/** Colours of the first block table. */
export const CORE_PALETTE = {
  violet: '#7C5CFF',
  cyan: '#22D3EE',
  red: '#EF4444',
  indigo: '#4F46E5',
  lime: '#A3E635',
  amber: '#F59E0B',
  pink: '#EC4899',
  sky: '#38BDF8',
  gold: '#E2C07A',
  slate: '#94A3B8',
} as const

// Colours of the styled (dark, editorial) block families.
export const LUXE_GOLD = '#C9A24B'
export const KICKER_GREY = '#8A8A90'
export const EDITORIAL_WHITE = '#EDEDF0'
export const CINEMA_WHITE = '#E6E6EA'
export const EDITORIAL_GREY = '#8A8A90'
export const DELTA_GREEN = '#34D399'
export const LABEL_STEEL = '#9AA6B2'

export const MONO_FONT = "'SF Mono', ui-monospace, Menlo, monospace"

const gradient = (
  textGradient: TextGradientPatch['textGradient'],
  gradientFrom: string,
  gradientVia: string,
  gradientTo: string,
  gradientAngle: number,
): TextGradientPatch => Object.freeze({ textGradient, gradientFrom, gradientVia, gradientTo, gradientAngle })

export const AURORA_TEXT_GRADIENT = gradient('aurora', '#7CFFCB', '#22D3EE', '#A78BFA', 120)
export const OCEAN_TEXT_GRADIENT = gradient('ocean', '#7DD3FC', '#14B8A6', '#6EE7B7', 120)
export const GOLD_TEXT_GRADIENT = gradient('gold', '#FFF4CE', '#E7C15A', '#B8860B', 180)
export const CANDY_TEXT_GRADIENT = gradient('candy', '#FF7AC6', '#A855F7', '#4F8DFF', 120)
export const CHROME_TEXT_GRADIENT = gradient('chrome', '#FFFFFF', '#C3C9D0', '#6B7580', 175)
