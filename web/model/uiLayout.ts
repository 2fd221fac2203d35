import { clamp } from './math'
import type { UiLayout } from './types'

export const DEFAULT_UI_LAYOUT: Readonly<UiLayout> = Object.freeze({
  sidebarWidth: 256,
  inspectorWidth: 320,
  timelineHeight: 288,
  timelineZoom: 1,
  sidebarCollapsed: false,
  inspectorCollapsed: false,
  timelineCollapsed: false,
})

/** The ranges that the panels keep while resizing and that every load clamps to. */
export const UI_LAYOUT_LIMITS = {
  sidebarWidth: { min: 200, max: 480 },
  inspectorWidth: { min: 240, max: 560 },
  timelineHeight: { min: 180, max: 600 },
  timelineZoom: { min: 0.25, max: 8 },
} as const

type LimitedKey = keyof typeof UI_LAYOUT_LIMITS

/** `value` (or the default when missing) held within the range of `key`. */
export function clampUiValue(key: LimitedKey, value: unknown): number {
  const { min, max } = UI_LAYOUT_LIMITS[key]
  return clamp(typeof value === 'number' && !Number.isNaN(value) ? value : DEFAULT_UI_LAYOUT[key], min, max)
}

/** A fresh layout: the defaults, then every key of `stored`, with the four sizes clamped. */
export function normalizeUiLayout(stored?: Partial<UiLayout> | null): UiLayout {
  const ui = { ...DEFAULT_UI_LAYOUT, ...(stored ?? {}) }
  for (const key of Object.keys(UI_LAYOUT_LIMITS) as LimitedKey[]) ui[key] = clampUiValue(key, stored?.[key])
  return ui
}
