import { createContext, useContext } from 'react'
import type { VideoFrames } from '../media/videoFrames'
import type { HoldRegistry } from './holds'

/** Size, rate and length of the composition being drawn. */
export interface VideoConfig {
  width: number
  height: number
  fps: number
  durationInFrames: number
}

/** How media elements behave: a renderer wants exact, silent frames; a preview plays along. */
export type DrawMode = 'render' | 'preview'

export interface TimelineValue {
  /** Frame local to the innermost sequence or loop. */
  frame: number
  config: VideoConfig
}

export interface MediaEnvironment {
  mode: DrawMode
  /** True while a player is playing (media elements run on their own clock, kept in sync). */
  playing: boolean
  playbackRate: number
  holds: HoldRegistry
  /** Video URL → the clip decoded into stills, drawn instead of the video when rendering. */
  videoFrames?: Readonly<Record<string, VideoFrames>>
}

export const TimelineContext = createContext<TimelineValue | null>(null)
export const MediaContext = createContext<MediaEnvironment | null>(null)

function useTimeline(): TimelineValue {
  const value = useContext(TimelineContext)
  if (!value) throw new Error('useCurrentFrame() and useVideoConfig() must be used inside a composition root')
  return value
}

/** The current frame, local to the innermost `Sequence` or `Loop`. */
export const useCurrentFrame = (): number => useTimeline().frame

/** Size, rate and length of the whole composition. */
export const useVideoConfig = (): VideoConfig => useTimeline().config

export function useMediaEnvironment(): MediaEnvironment {
  const value = useContext(MediaContext)
  if (!value) throw new Error('media elements must be used inside a composition root')
  return value
}
