import { createContext, useContext } from 'react'

/**
 * What every row of the timeline may call on the panel. The object never changes while the panel
 * lives, so reading it re-renders nothing: what a row draws comes in through its own props.
 */
export interface TimelineActions {
  /** The playhead frame at the moment of the call. */
  currentFrame(): number
  setSnapHint(frame: number | null): void
  selectLayerRow(layerId: string): void
  selectCameraSegmentBar(deviceId: string, segmentId: string): void
  selectBackgroundSegmentBar(segmentId: string): void
  clearCameraSegment(): void
  clearBackgroundSegment(): void
}

export const TimelineActionsContext = createContext<TimelineActions | null>(null)

export function useTimelineActions(): TimelineActions {
  const actions = useContext(TimelineActionsContext)
  if (!actions) throw new Error('timeline rows must be inside the Timeline')
  return actions
}

/** The scale and bounds every row draws with; plain values, so memoised rows compare them cheaply. */
export interface TrackScale {
  pxPerFrame: number
  trackWidth: number
  /** The project's length: the end no layer bar may pass. */
  projectDuration: number
}

/**
 * Props equality for memoised rows: lists rebuilt with the same items (the row builder makes new
 * arrays on every change) count as equal.
 */
export function sameRowProps<P extends object>(prev: P, next: P): boolean {
  for (const key of Object.keys(next) as (keyof P)[]) {
    const a = prev[key]
    const b = next[key]
    if (Object.is(a, b)) continue
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false
    for (let i = 0; i < a.length; i++) if (!Object.is(a[i], b[i])) return false
  }
  return Object.keys(prev).length === Object.keys(next).length
}
