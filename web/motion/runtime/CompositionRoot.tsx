import { useMemo, type ReactNode } from 'react'
import { MediaContext, TimelineContext, type DrawMode, type VideoConfig } from './context'
import type { VideoFrames } from '../media/videoFrames'
import type { HoldRegistry } from './holds'

export interface CompositionRootProps {
  frame: number
  config: VideoConfig
  mode: DrawMode
  holds: HoldRegistry
  playing?: boolean
  playbackRate?: number
  videoFrames?: Readonly<Record<string, VideoFrames>>
  children?: ReactNode
}

/**
 * The top of a drawn composition: a box of the composition's size that supplies the frame, the
 * video config and the media environment to everything inside it.
 */
export function CompositionRoot({ frame, config, mode, holds, playing = false, playbackRate = 1, videoFrames, children }: CompositionRootProps) {
  const timeline = useMemo(() => ({ frame, config }), [frame, config])
  const media = useMemo(() => ({ mode, playing, playbackRate, holds, videoFrames }), [mode, playing, playbackRate, holds, videoFrames])
  return (
    <div style={{ position: 'relative', width: config.width, height: config.height, overflow: 'hidden' }}>
      <MediaContext.Provider value={media}>
        <TimelineContext.Provider value={timeline}>{children}</TimelineContext.Provider>
      </MediaContext.Provider>
    </div>
  )
}
