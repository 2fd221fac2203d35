import { BACKGROUND_LIBRARY } from '../backgroundLibrary'
import { BUILT_IN_BACKGROUND_PRESETS, libraryBackgroundPresets, type BackgroundPreset } from './backgrounds'

/** One preset per photo of the built-in library. */
export const LIBRARY_BACKGROUND_PRESETS: readonly BackgroundPreset[] = libraryBackgroundPresets(BACKGROUND_LIBRARY)

/** Every background preset the panels offer: the built-ins, then the photo library. */
export const BACKGROUND_PRESETS: readonly BackgroundPreset[] = [...BUILT_IN_BACKGROUND_PRESETS, ...LIBRARY_BACKGROUND_PRESETS]
