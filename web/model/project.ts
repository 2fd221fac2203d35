import { newId } from './ids'
import { BACKGROUND_SWATCHES } from './presets/backgrounds'
import type { Background, Layer, Project, Resolution } from './types'
import { DEFAULT_UI_LAYOUT } from './uiLayout'

export type * from './types'

export const DEFAULT_RESOLUTION: Readonly<Resolution> = Object.freeze({ width: 1080, height: 1920 })

/**
 * A new project document in memory (not written): 60 fps, 600 frames, the first quick
 * background, no layers, the default layout. `createdAt` and `updatedAt` are the same stamp.
 */
export function createProject(name = 'Untitled', resolution: Resolution = DEFAULT_RESOLUTION): Project {
  const now = Date.now()
  return {
    id: newId(),
    name,
    fps: 60,
    durationInFrames: 600,
    resolution: { width: resolution.width, height: resolution.height },
    background: structuredClone(BACKGROUND_SWATCHES[0].value) as Background,
    backgroundSegments: [],
    layers: [],
    selectedLayerId: null,
    ui: { ...DEFAULT_UI_LAYOUT },
    createdAt: now,
    updatedAt: now,
  }
}

/** Anything with a length and layers: a project or a block. */
export interface Timed {
  durationInFrames: number
  layers: readonly Pick<Layer, 'startFrame' | 'durationInFrames'>[]
}

/** Effective length in frames: the longest of the document's length, 1 and every layer's end. */
export function projectDuration(doc: Timed): number {
  let end = Math.max(1, doc.durationInFrames)
  for (const layer of doc.layers) end = Math.max(end, layer.startFrame + layer.durationInFrames)
  return end
}
