import { useContext, useMemo, type CSSProperties, type ReactNode } from 'react'
import { AbsoluteFill } from './AbsoluteFill'
import { TimelineContext } from './context'
import { sequenceFrame } from './frameMath'

export interface SequenceProps {
  /** Parent frame at which the children see frame 0; negative starts them part-way in. */
  from?: number
  durationInFrames?: number
  /** Shown in developer tools. */
  name?: string
  /** "absolute-fill" (default) wraps the children in an AbsoluteFill; "none" adds no element. */
  layout?: 'absolute-fill' | 'none'
  style?: CSSProperties
  children?: ReactNode
}

/** Shifts time for its children and shows them only for `from` ≤ frame < `from + durationInFrames`. */
export function Sequence({ from = 0, durationInFrames = Infinity, name, layout = 'absolute-fill', style, children }: SequenceProps) {
  const parent = useContext(TimelineContext)
  if (!parent) throw new Error('<Sequence> must be used inside a composition root')
  const frame = sequenceFrame(parent.frame, from, durationInFrames)
  const value = useMemo(() => (frame === null ? null : { ...parent, frame }), [parent, frame])
  if (value === null) return null
  const body = <TimelineContext.Provider value={value}>{children}</TimelineContext.Provider>
  return layout === 'none' ? body : <AbsoluteFill data-sequence={name} style={style}>{body}</AbsoluteFill>
}
