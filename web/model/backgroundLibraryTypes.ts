/** The photo categories of the built-in background library, in library order. */
export const BACKGROUND_CATEGORIES = [
  'abstract',
  'gradient',
  'liquid',
  'geometric',
  'minimal',
  'nature',
  'space',
  'texture',
] as const

export type BackgroundCategory = (typeof BACKGROUND_CATEGORIES)[number]

/** One library photo: served at "/backgrounds/<category>/<file>". */
export interface BackgroundPhoto {
  file: string
  /** Display title shown as the preset's name. */
  title: string
  width: number
  height: number
}

/** The library manifest: each category's photos in ascending file-name order. */
export type BackgroundLibrary = Record<BackgroundCategory, readonly BackgroundPhoto[]>
