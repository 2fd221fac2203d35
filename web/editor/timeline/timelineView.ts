import { createContext, useContext } from 'react'
import type { Project } from '@/model/project'

/** What every row of the timeline needs from the panel: the project, the scale and the actions. */
export interface TimelineView {
  project: Project
  currentFrame: number
  pxPerFrame: number
  trackWidth: number
  selectedSegmentId: string | null
  selectedBgSegmentId: string | null
  setSnapHint(frame: number | null): void
  selectLayerRow(layerId: string): void
  selectCameraSegmentBar(deviceId: string, segmentId: string): void
  selectBackgroundSegmentBar(segmentId: string): void
  clearCameraSegment(): void
  clearBackgroundSegment(): void
}

export const TimelineViewContext = createContext<TimelineView | null>(null)

export function useTimelineView(): TimelineView {
  const view = useContext(TimelineViewContext)
  if (!view) throw new Error('timeline rows must be inside the Timeline')
  return view
}
