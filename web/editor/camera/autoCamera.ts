import { findMockup } from '@/composition/devices/deviceMockups'
import { newId } from '@/model/ids'
import { clamp, round } from '@/model/math'
import type { CameraSegment, DeviceLayer, LayerAnimation, LayerAnimationEffect } from '@/model/types'

export type AutoCameraIntensity = 'subtle' | 'balanced' | 'dynamic'

export interface AutoCameraParams {
  /** Zoom of a click close-up. */
  zoom: number
  /** Zoom of a follow segment. */
  follow: number
  /** Length of each ramp in frames at 30 fps. */
  ramp: number
  /** Tilt for a focus point at the frame's edge. */
  tiltDeg: number
  /** Longest pause between two clicks of one cluster. */
  clusterGapSec: number
}

export const AUTO_CAMERA_INTENSITIES: Readonly<Record<AutoCameraIntensity, AutoCameraParams>> = Object.freeze({
  subtle: { zoom: 1.4, follow: 1.12, ramp: 16, tiltDeg: 1.5, clusterGapSec: 0.9 },
  balanced: { zoom: 1.7, follow: 1.18, ramp: 11, tiltDeg: 3, clusterGapSec: 0.7 },
  dynamic: { zoom: 2.1, follow: 1.28, ramp: 7, tiltDeg: 5, clusterGapSec: 0.55 },
})

export const AUTO_CAMERA_INTENSITY_OPTIONS: readonly { value: AutoCameraIntensity; label: string }[] = [
  { value: 'subtle', label: 'Subtle' },
  { value: 'balanced', label: 'Balanced' },
  { value: 'dynamic', label: 'Dynamic' },
]

export const AUTO_CAMERA_MAX_TILT_DEG = 8

/** A click or cursor position: `frame` from the device's start, `fx`/`fy` as fractions of the recording (may leave 0..1). */
export interface FocusSample {
  frame: number
  fx: number
  fy: number
}

export interface AutoCameraOptions {
  zoomClicks: boolean
  followCursor: boolean
  tilt: boolean
  introOutro: boolean
}

export interface AutoCameraInput {
  durationInFrames: number
  fps: number
  base: Pick<DeviceLayer, 'mockup'>
  clicks: readonly FocusSample[]
  samples: readonly FocusSample[]
  intensity: AutoCameraIntensity
  options: AutoCameraOptions
}

export interface AutoCameraResult {
  segments: CameraSegment[]
  intro?: LayerAnimation<LayerAnimationEffect>
  outro?: LayerAnimation<LayerAnimationEffect>
}

export interface ClickCluster {
  start: number
  end: number
  fx: number
  fy: number
  n: number
}

/** Frame lengths derived from an intensity at a frame rate. */
export interface AutoCameraTimings {
  ramp: number
  hold: number
  clusterGap: number
  shortestFollow: number
}

export function autoCameraTimings(params: AutoCameraParams, fps: number): AutoCameraTimings {
  return {
    ramp: Math.max(2, round((params.ramp * fps) / 30)),
    hold: round(fps * 0.4),
    clusterGap: round(params.clusterGapSec * fps),
    shortestFollow: round(fps),
  }
}

/** Runs of clicks no more than `gap` frames apart, each with the running mean of its positions. */
export function clusterClicks(clicks: readonly FocusSample[], gap: number): ClickCluster[] {
  // Array.prototype.sort is stable, so clicks on one frame keep their order.
  const sorted = [...clicks].sort((a, b) => a.frame - b.frame)
  const clusters: ClickCluster[] = []
  for (const click of sorted) {
    const last = clusters[clusters.length - 1]
    if (last && click.frame - last.end <= gap) {
      last.end = click.frame
      last.fx = (last.fx * last.n + click.fx) / (last.n + 1)
      last.fy = (last.fy * last.n + click.fy) / (last.n + 1)
      last.n += 1
    } else {
      clusters.push({ start: click.frame, end: click.frame, fx: click.fx, fy: click.fy, n: 1 })
    }
  }
  return clusters
}

/**
 * Folds segments that overlap the one before into it (touching ones stay apart). Focus and tilt
 * average pairwise, so a later segment in a run of three counts for half.
 */
export function mergeOverlappingSegments(segments: readonly CameraSegment[]): CameraSegment[] {
  const sorted = [...segments].sort((a, b) => a.startFrame - b.startFrame)
  const merged: CameraSegment[] = []
  for (const segment of sorted) {
    const last = merged[merged.length - 1]
    const lastEnd = last ? last.startFrame + last.durationInFrames : 0
    if (!last || segment.startFrame >= lastEnd) {
      merged.push({ ...segment })
      continue
    }
    last.durationInFrames = Math.max(lastEnd, segment.startFrame + segment.durationInFrames) - last.startFrame
    last.focusX = (last.focusX + segment.focusX) / 2
    last.focusY = (last.focusY + segment.focusY) / 2
    last.zoom = Math.max(last.zoom, segment.zoom)
    if (segment.tiltX !== undefined) last.tiltX = ((last.tiltX ?? 0) + segment.tiltX) / 2
    if (segment.tiltY !== undefined) last.tiltY = ((last.tiltY ?? 0) + segment.tiltY) / 2
  }
  return merged
}

/** Mean position of the samples whose frame lies in [from, to], ends included; null when there is none. */
export function meanFocus(samples: readonly FocusSample[], from: number, to: number): { fx: number; fy: number } | null {
  let sumX = 0
  let sumY = 0
  let n = 0
  for (const s of samples) {
    if (s.frame < from || s.frame > to) continue
    sumX += s.fx
    sumY += s.fy
    n += 1
  }
  return n === 0 ? null : { fx: sumX / n, fy: sumY / n }
}

function isSortedByFrame(samples: readonly FocusSample[]): boolean {
  for (let i = 1; i < samples.length; i++) if (samples[i].frame < samples[i - 1].frame) return false
  return true
}

/** Index of the first sample, in a list sorted by frame, at or after `frame`. */
function firstAtOrAfter(sorted: readonly FocusSample[], frame: number): number {
  let lo = 0
  let hi = sorted.length
  while (lo < hi) {
    const mid = (lo + hi) >> 1
    if (sorted[mid].frame < frame) lo = mid + 1
    else hi = mid
  }
  return lo
}

/** Tilt towards a focus point: low in the frame tilts X negative, right of centre tilts Y positive. */
export function tiltTowards(fx: number, fy: number, tiltDeg: number): { tiltX: number; tiltY: number } {
  const max = AUTO_CAMERA_MAX_TILT_DEG
  return {
    tiltX: clamp(-(fy - 0.5) * 2 * tiltDeg, -max, max),
    tiltY: clamp((fx - 0.5) * 2 * tiltDeg, -max, max),
  }
}

/** Close-ups where the user clicked, follow zooms between them, and the device's entrance and exit. */
export function generateAutoCamera(input: AutoCameraInput): AutoCameraResult {
  const { durationInFrames: D, fps, options } = input
  const params = AUTO_CAMERA_INTENSITIES[input.intensity]
  const t = autoCameraTimings(params, fps)

  const segmentAt = (
    kind: 'closeup' | 'zoom',
    start: number,
    length: number,
    zoom: number,
    fx: number,
    fy: number,
  ): CameraSegment => ({
    id: newId(),
    category: kind,
    startFrame: start,
    durationInFrames: length,
    focusX: clamp(fx, 0, 1),
    focusY: clamp(fy, 0, 1),
    zoom,
    ...(options.tilt ? tiltTowards(fx, fy, params.tiltDeg) : {}),
    rampInFrames: t.ramp,
    rampOutFrames: t.ramp,
    easing: 'easeInOut',
    label: kind === 'closeup' ? 'Auto zoom' : 'Auto follow',
  })

  let closeUps: CameraSegment[] = []
  if (options.zoomClicks && input.clicks.length > 0) {
    const raw = clusterClicks(input.clicks, t.clusterGap).map((cluster) => {
      const start = clamp(cluster.start - t.ramp, 0, Math.max(0, D - 1))
      const end = clamp(cluster.end + t.hold + t.ramp, start + 1, D)
      // A close-up never gets shorter than its two ramps and one frame, even past the layer's end.
      const length = Math.max(2 * t.ramp + 1, end - start)
      return segmentAt('closeup', start, length, params.zoom, cluster.fx, cluster.fy)
    })
    closeUps = mergeOverlappingSegments(raw)
  }

  const follows: CameraSegment[] = []
  if (options.followCursor && input.samples.length > 0) {
    // sorted once, each gap reads only its own samples: a long recording has one per frame
    const sorted = isSortedByFrame(input.samples) ? input.samples : [...input.samples].sort((a, b) => a.frame - b.frame)
    const bounds = [0, ...closeUps.flatMap((s) => [s.startFrame, s.startFrame + s.durationInFrames]), D]
    for (let i = 0; i + 1 < bounds.length; i += 2) {
      const a = bounds[i]
      const b = bounds[i + 1]
      if (b - a < t.shortestFollow) continue
      const mean = meanFocus(sorted.slice(firstAtOrAfter(sorted, a), firstAtOrAfter(sorted, b + 1)), a, b)
      if (mean) follows.push(segmentAt('zoom', a, b - a, params.follow, mean.fx, mean.fy))
    }
  }

  const segments = [...closeUps, ...follows].sort((a, b) => a.startFrame - b.startFrame)
  if (!options.introOutro) return { segments }
  if (findMockup(input.base.mockup)?.base) {
    return {
      segments,
      intro: { effect: 'lid', durationInFrames: round(fps * 0.6), easing: 'easeOut' },
      outro: { effect: 'lid', durationInFrames: round(fps * 0.5), easing: 'easeInOut' },
    }
  }
  return { segments, intro: { effect: 'scale-in', durationInFrames: round(fps * 0.6), easing: 'spring' } }
}
