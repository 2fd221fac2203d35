import { useContext, useMemo, type ReactNode } from 'react'
import { AbsoluteFill } from './AbsoluteFill'
import { TimelineContext } from './context'
import { loopFrame } from './frameMath'

export interface LoopProps {
  /** Length of one period in frames. */
  durationInFrames: number
  /** Number of periods; endless by default. */
  times?: number
  name?: string
  layout?: 'absolute-fill' | 'none'
  children?: ReactNode
}

/** Replays its children every `durationInFrames` frames. */
export function Loop({ durationInFrames, times = Infinity, name, layout = 'absolute-fill', children }: LoopProps) {
  const parent = useContext(TimelineContext)
  if (!parent) throw new Error('<Loop> must be used inside a composition root')
  const frame = loopFrame(parent.frame, durationInFrames, times)
  const value = useMemo(() => (frame === null ? null : { ...parent, frame }), [parent, frame])
  if (value === null) return null
  const body = <TimelineContext.Provider value={value}>{children}</TimelineContext.Provider>
  return layout === 'none' ? body : <AbsoluteFill data-loop={name}>{body}</AbsoluteFill>
}
