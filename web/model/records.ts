import type { Background, Layer, Resolution } from './project'

export type AssetKind = 'video' | 'audio' | 'image'

/** One media file of a project (an element of `assets.json`). */
export interface Asset {
  id: string
  projectId: string
  kind: AssetKind
  /** "screen-recording" for a recording made by the application. */
  subKind?: string
  name: string
  mimeType: string
  /** Extension without the dot; the media file is `<id>.<ext>`. */
  ext: string
  durationSec: number
  width?: number
  height?: number
  peaksPerSec?: number
  /** Six-digit hexadecimal colours sampled from a video. */
  palette?: string[]
  createdAt: number
}

/** Cursor position in pixels of the recorded video, at a frame of the recording. */
export interface CursorTrackSample {
  frame: number
  x: number
  y: number
}

export interface CursorTrackClick extends CursorTrackSample {
  /** The button as the recorder names it ("left", "right", "middle", "other"); nothing draws by it. */
  button: string | number
}

/** The mouse track of a screen recording (`<assetId>.cursor.json`). */
export interface CursorTrack {
  version: 1
  /** Frame rate that every `frame` is counted in. */
  fps: number
  samples: CursorTrackSample[]
  clicks: CursorTrackClick[]
}

/** Waveform of an audio asset (`<assetId>.peaks.json`): one level 0–1 per bucket. */
export interface Peaks {
  version: 1
  peaksPerSec: number
  peaks: number[]
}

export type BlockTier = 'global' | 'user'

/** A reusable group of layers with its own frame rate and size. */
export interface Block {
  id: string
  name: string
  tagline?: string
  accent?: string
  category?: string
  fps: number
  resolution: Resolution
  durationInFrames: number
  background?: Background
  layers: Layer[]
  tier: BlockTier
  createdAt: number
  updatedAt: number
}
