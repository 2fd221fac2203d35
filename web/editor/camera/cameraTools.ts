// Rules of the camera section that do not need React: focus geometry, the editor's
// slider ranges and texts, the library's filter and which segment the playhead picks.
import { clamp } from '@/model/math'
import type { CameraSegmentPreset } from '@/model/presets/cameraPresets'
import type { CameraCategoryId, CameraSegment } from '@/model/types'

export const CATEGORY_COLORS: Readonly<Record<CameraCategoryId, { dot: string; border: string; badge: string }>> = {
  zoom: { dot: 'bg-amber-400', border: 'border-l-amber-400', badge: 'bg-amber-500/20 text-amber-300' },
  tilt: { dot: 'bg-sky-400', border: 'border-l-sky-400', badge: 'bg-sky-500/20 text-sky-300' },
  closeup: { dot: 'bg-fuchsia-400', border: 'border-l-fuchsia-400', badge: 'bg-fuchsia-500/20 text-fuchsia-300' },
}

export const SNAP_FOCUS_POINTS: readonly { label: string; x: number; y: number }[] = [
  { label: 'Top-left', x: 0.15, y: 0.15 },
  { label: 'Top', x: 0.5, y: 0.15 },
  { label: 'Top-right', x: 0.85, y: 0.15 },
  { label: 'Left', x: 0.15, y: 0.5 },
  { label: 'Center', x: 0.5, y: 0.5 },
  { label: 'Right', x: 0.85, y: 0.5 },
  { label: 'Bottom-left', x: 0.15, y: 0.85 },
  { label: 'Bottom', x: 0.5, y: 0.85 },
  { label: 'Bottom-right', x: 0.85, y: 0.85 },
]

export const FOCUS_PICKER_WIDTH_PX = 110

/** The focus picker has the device's shape at a fixed width. */
export function focusPickerSize(mockup: { width: number; height: number }): { width: number; height: number } {
  return { width: FOCUS_PICKER_WIDTH_PX, height: FOCUS_PICKER_WIDTH_PX / (mockup.width / mockup.height) }
}

/** Focus under a pointer, as fractions of the box, kept inside it. */
export function focusFromPointer(
  pointer: { x: number; y: number },
  box: { left: number; top: number; width: number; height: number },
): { focusX: number; focusY: number } {
  return {
    focusX: clamp((pointer.x - box.left) / box.width, 0, 1),
    focusY: clamp((pointer.y - box.top) / box.height, 0, 1),
  }
}

export function isSnapPointActive(point: { x: number; y: number }, focus: { focusX: number; focusY: number }): boolean {
  return Math.abs(focus.focusX - point.x) < 0.02 && Math.abs(focus.focusY - point.y) < 0.02
}

/** Slider bounds of a segment's start, length and ramps inside a device `deviceLength` frames long. */
export function segmentRanges(s: Pick<CameraSegment, 'startFrame' | 'durationInFrames' | 'rampInFrames' | 'rampOutFrames'>, deviceLength: number) {
  const shortest = Math.max(8, s.rampInFrames + s.rampOutFrames + 1)
  return {
    start: { min: 0, max: Math.max(s.startFrame, Math.max(0, deviceLength - s.durationInFrames)) },
    length: { min: shortest, max: Math.max(s.durationInFrames, Math.max(8, deviceLength - s.startFrame)) },
    ramp: { min: 0, max: Math.floor(s.durationInFrames / 2) },
  }
}

export const formatSeconds = (frames: number, fps: number) => `${(frames / fps).toFixed(2)}s`
export const formatZoom = (zoom: number) => `${zoom.toFixed(2)}×`

/** The editor header's subline: "closeup · 1.70×", or a tilt move's non-zero angles. */
export function segmentSubline(s: Pick<CameraSegment, 'category' | 'zoom' | 'tiltX' | 'tiltY' | 'tiltZ'>): string {
  const category = s.category ?? 'zoom'
  if (category !== 'tilt') return `${category} · ${formatZoom(s.zoom)}`
  const tilts = [s.tiltX, s.tiltY, s.tiltZ].filter((t): t is number => !!t).map((t) => `${t}°`)
  return `${category} · ${tilts.length ? tilts.join(' ') : '—'}`
}

/** A numeric focus entry: the clamped value, or null when the text is not a finite number. */
export function parseFocusInput(text: string): number | null {
  if (text.trim() === '') return null
  const value = Number(text)
  return Number.isFinite(value) ? clamp(value, 0, 1) : null
}

/** Presets of a category (all for "all") whose name, description and tags contain the search. */
export function filterCameraPresets(
  presets: readonly CameraSegmentPreset[],
  category: CameraCategoryId | 'all',
  search: string,
): CameraSegmentPreset[] {
  const needle = search.trim().toLowerCase()
  return presets.filter((p) => {
    if (category !== 'all' && p.category !== category) return false
    if (!needle) return true
    return [p.name, p.description, ...(p.tags ?? [])].join(' ').toLowerCase().includes(needle)
  })
}

/** The preset card's corner badge: its zoom when it pushes in, "wide" when it pulls back. */
export function presetZoomBadge(zoom: number | undefined): string | null {
  const z = zoom ?? 1
  if (z > 1.05) return `${z.toFixed(1)}×`
  if (z < 1) return 'wide'
  return null
}

/** CSS transform of a preset preview, or undefined when the preset does not tilt. */
export function presetPreviewTransform(p: Pick<CameraSegmentPreset, 'tiltX' | 'tiltY' | 'tiltZ'>): string | undefined {
  const x = p.tiltX ?? 0
  const y = p.tiltY ?? 0
  const z = p.tiltZ ?? 0
  if (!x && !y && !z) return undefined
  return `perspective(160px) rotateX(${x * 0.6}deg) rotateY(${y * 0.6}deg) rotateZ(${z}deg)`
}

/** The first segment whose span holds the device-local playhead, ends included. */
export function segmentAtPlayhead(segments: readonly CameraSegment[], localFrame: number): CameraSegment | undefined {
  return segments.find((s) => s.startFrame <= localFrame && localFrame <= s.startFrame + s.durationInFrames)
}
