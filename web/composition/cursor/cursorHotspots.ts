import type { CursorPreset } from '@/model/project'

/** The point of a cursor picture that marks the mouse position, as fractions of its width and height. */
export interface Hotspot {
  x: number
  y: number
}

export const CURSOR_HOTSPOTS: Readonly<Record<Exclude<CursorPreset, 'none'>, Readonly<Hotspot>>> = Object.freeze({
  'system-arrow': { x: 6 / 32, y: 4 / 32 },
  'system-pointer': { x: 12 / 32, y: 4 / 32 },
  'macos-arrow': { x: 5 / 32, y: 3 / 32 },
  'macos-pointer': { x: 13 / 32, y: 3 / 32 },
  'win-arrow': { x: 4 / 32, y: 2 / 32 },
  dot: { x: 0.5, y: 0.5 },
  ring: { x: 0.5, y: 0.5 },
})

export type DrawnCursorPreset = keyof typeof CURSOR_HOTSPOTS

/** True for a preset that has a picture; "none" and names from elsewhere draw nothing. */
export function isDrawnCursorPreset(preset: string): preset is DrawnCursorPreset {
  return Object.prototype.hasOwnProperty.call(CURSOR_HOTSPOTS, preset)
}
