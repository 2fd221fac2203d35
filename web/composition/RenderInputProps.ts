import type { Project } from '@/model/project'
import type { VideoFrames } from '@/motion/media/videoFrames'
import type { CursorTrack } from '@/model/records'

/** The one input of the composition: the editor preview, the library cards and an export all pass this. */
export interface RenderInputProps {
  project: Project
  /** Asset id → URL of its media. */
  assetUrls: Record<string, string>
  /** Asset id → mouse track of a screen recording; absent in library previews. */
  cursorTracks?: Record<string, CursorTrack>
  /** Video URL → the clip decoded into one still per frame; set by the render worker only. */
  videoFrames?: Record<string, VideoFrames>
}

/** The id under which the render page registers the composition. */
export const COMPOSITION_ID = 'Vellorand'

/** Size, rate and length of the composition, all taken from the project. */
export function compositionMetadata({ project }: RenderInputProps) {
  return {
    width: project.resolution.width,
    height: project.resolution.height,
    fps: project.fps,
    durationInFrames: project.durationInFrames,
  }
}
