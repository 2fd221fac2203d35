// Geometry of the timeline: pixels per frame at a zoom, the ruler, zoom steps and time texts.
import { clamp, round } from '@/model/math'
import { MAX_ZOOM, MIN_ZOOM } from '@/editor/session'

export const PX_PER_SECOND = 40
export const HEADER_WIDTH = 168
export const MIN_TIMELINE_HEIGHT = 180
export const MAX_TIMELINE_HEIGHT = 600
export const DEFAULT_ROW_HEIGHT = 44
export const MIN_ROW_HEIGHT = 28
export const MAX_ROW_HEIGHT = 160
export const COLLAPSED_ROW_HEIGHT = 22
export const SEGMENT_LANE_HEIGHT = 36
export const REORDER_THRESHOLD_PX = 5
export const COLLAPSED_PANEL_HEIGHT = 32
export const TRANSPORT_BAR_HEIGHT = 40
export const RULER_HEIGHT = 28
export const WHEEL_ZOOM_STEP = 1.1

export interface TimelineScale {
  pxPerSecond: number
  pxPerFrame: number
  trackWidth: number
}

export function timelineScale(durationInFrames: number, fps: number, zoom: number): TimelineScale {
  const pxPerSecond = PX_PER_SECOND * zoom
  return { pxPerSecond, pxPerFrame: pxPerSecond / fps, trackWidth: (durationInFrames / fps) * pxPerSecond }
}

export function clampZoom(zoom: number): number {
  return clamp(zoom, MIN_ZOOM, MAX_ZOOM)
}

/** Zoom at which the whole project fills a scroll area `clientWidth` pixels wide. */
export function fitZoom(clientWidth: number, durationSec: number): number {
  return clampZoom((clientWidth - HEADER_WIDTH) / (durationSec * PX_PER_SECOND))
}

/**
 * One wheel step of zoom around the pointer: the new zoom and the scroll offset that keeps the
 * frame under the pointer in place, or null when the zoom is already at its bound.
 * `pointerX` is the pointer's x inside the scroll area's visible box.
 */
export function wheelZoom(args: { zoom: number; deltaY: number; fps: number; pointerX: number; scrollLeft: number }): { zoom: number; scrollLeft: number } | null {
  const { zoom, deltaY, fps, pointerX, scrollLeft } = args
  const frame = (pointerX + scrollLeft - HEADER_WIDTH) / ((PX_PER_SECOND * zoom) / fps)
  const next = clampZoom(deltaY < 0 ? zoom * WHEEL_ZOOM_STEP : zoom / WHEEL_ZOOM_STEP)
  if (next === zoom) return null
  return { zoom: next, scrollLeft: frame * ((PX_PER_SECOND * next) / fps) - (pointerX - HEADER_WIDTH) }
}

/** The frame under a track x, rounded and kept inside the project (scrubbing and drop targets). */
export function frameAtTrackX(x: number, scale: TimelineScale, durationInFrames: number): number {
  const clampedX = clamp(x, 0, scale.trackWidth)
  return clamp(round(clampedX / scale.pxPerFrame), 0, durationInFrames - 1)
}

const TICK_STEPS = [0.1, 0.25, 0.5, 1, 2, 5, 10, 30, 60]
const MIN_TICK_GAP_PX = 80

export interface RulerTick {
  sec: number
  major: boolean
}

export function rulerTicks(durationSec: number, zoom: number): RulerTick[] {
  const minStep = MIN_TICK_GAP_PX / (PX_PER_SECOND * zoom)
  const step = TICK_STEPS.find((s) => s >= minStep) ?? 60
  const ticks: RulerTick[] = []
  // counted by index so that the times do not gather the error of repeated additions
  for (let i = 0; i * step <= durationSec + 0.0001; i++) {
    const sec = i * step
    const half = sec / (2 * step)
    ticks.push({ sec, major: Math.abs(half - Math.round(half)) < 0.001 })
  }
  return ticks
}

export function pad2(n: number): string {
  return n < 10 ? `0${n}` : String(n)
}

export function formatRulerLabel(seconds: number): string {
  const m = Math.floor(seconds / 60)
  const r = seconds - 60 * m
  if (m === 0) return r >= 1 ? `0:${pad2(round(r))}` : `${r.toFixed(1)}s`
  return `${m}:${pad2(round(r))}`
}

/**
 * "m:ss.hh" of a frame. Worked in whole hundredths: a division in floating point reads many
 * frames one hundredth low (36 at 30 fps would read 0:01.19).
 */
export function formatTimecode(frame: number, fps: number): string {
  const wholeFrame = Math.max(0, Math.floor(frame))
  const hundredths = Math.floor((wholeFrame * 100) / fps)
  const m = Math.floor(hundredths / 6000)
  const s = Math.floor(hundredths / 100) % 60
  return `${m}:${pad2(s)}.${pad2(hundredths % 100)}`
}
