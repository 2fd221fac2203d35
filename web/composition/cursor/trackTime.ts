import { round } from '@/model/math'
import type { CursorTrackClick } from '@/model/records'

/**
 * Track frames per composition frame. A track counts frames at its own rate, which need not be the
 * project's (a 60 fps recording in a 30 fps project, or an export at another rate); an unusable
 * rate on either side is taken to match.
 */
export function trackRateRatio(trackFps: number | undefined, projectFps: number): number {
  const valid = (v: number | undefined): v is number => typeof v === 'number' && Number.isFinite(v) && v > 0
  return valid(trackFps) && valid(projectFps) ? trackFps / projectFps : 1
}

/** Track frame shown at local frame `frame` of a layer whose media starts `trimStartFrame` project frames in. */
export function trackFrameAt(frame: number, trimStartFrame: number, ratio: number): number {
  return (frame + (trimStartFrame || 0)) * ratio
}

export interface PlacedClick {
  click: CursorTrackClick
  /** Index in the track, for a stable key. */
  index: number
  /** Local layer frame on which the click's effect starts. */
  layerFrame: number
}

/**
 * The clicks a layer shows, each at the layer frame of its moment in the media. Clicks before the
 * trim point, and those starting after the layer plus one effect length, are dropped.
 */
export function placeClicks(
  clicks: readonly CursorTrackClick[],
  trimStartFrame: number,
  durationInFrames: number,
  effectFrames: number,
  ratio: number,
): PlacedClick[] {
  const placed: PlacedClick[] = []
  const end = durationInFrames + effectFrames
  clicks.forEach((click, index) => {
    const layerFrame = round(click.frame / ratio) - (trimStartFrame || 0)
    if (layerFrame >= 0 && layerFrame < end) placed.push({ click, index, layerFrame })
  })
  return placed
}
