import type { Monitor, WindowOptions } from '@/platform/window'
import type { DisplayInfo } from './recorder'
import type { Rect } from './regionGeometry'

// Where the recording's helper windows go and what they are told, computed from the monitor list.

/** What a region selector answers: the rectangle in points of its monitor. */
export interface RegionSelection {
  monitorIndex: number
  monitorName: string
  /** The monitor's top-left corner in global logical points. */
  monitorOriginX: number
  monitorOriginY: number
  x: number
  y: number
  width: number
  height: number
  scaleFactor: number
}

export const CONTROLS_SIZE = { width: 280, height: 44 }
/** Room kept between the recorded region and the controls, clear of the overlay's badge. */
const CONTROLS_GAP = 30

const HELPER_WINDOW: Partial<WindowOptions> = {
  decorations: false,
  alwaysOnTop: true,
  transparent: true,
  backgroundColor: [0, 0, 0, 0],
  skipTaskbar: true,
  resizable: false,
  shadow: false,
}

const scaleOf = (m: Monitor) => m.scaleFactor || 1

/** A monitor in logical points. */
export function logicalBounds(m: Monitor): Rect {
  const s = scaleOf(m)
  return {
    x: Math.round(m.position.x / s),
    y: Math.round(m.position.y / s),
    width: Math.round(m.size.width / s),
    height: Math.round(m.size.height / s),
  }
}

function coveringMonitor(m: Monitor) {
  const b = logicalBounds(m)
  return { x: b.x, y: b.y, width: b.width, height: b.height }
}

export function selectorWindowOptions(m: Monitor, index: number, deviceAspect: number): WindowOptions {
  const query = new URLSearchParams({
    i: String(index),
    name: m.name ?? '',
    px: String(m.position.x),
    py: String(m.position.y),
    pw: String(m.size.width),
    ph: String(m.size.height),
    sf: String(scaleOf(m)),
    dev: deviceAspect > 0 ? deviceAspect.toFixed(6) : '',
  })
  return {
    ...HELPER_WINDOW,
    ...coveringMonitor(m),
    label: `region-selector-${index}`,
    url: `/region-selector?${query}`,
    title: 'Select region',
    focus: index === 0,
  }
}

export function overlayWindowOptions(m: Monitor, region: RegionSelection): WindowOptions {
  const b = logicalBounds(m)
  const query = new URLSearchParams({
    x: String(region.x),
    y: String(region.y),
    w: String(region.width),
    h: String(region.height),
    mw: String(b.width),
    mh: String(b.height),
  })
  return {
    ...HELPER_WINDOW,
    ...coveringMonitor(m),
    label: 'record-region-overlay',
    url: `/record-overlay?${query}`,
    title: 'Recording region',
    contentProtected: true,
    focus: false,
  }
}

/** Where the controls go: a position in global logical points, or hidden while capturing. */
export type ControlsPlacement = { x: number; y: number } | 'hidden'

/**
 * Our windows would show in the recording (nothing keeps a window out of a capture here), so the
 * controls sit outside the recorded area: beside a region on its monitor, else on another monitor;
 * with one monitor recorded whole they stay hidden and the stop shortcut ends the recording.
 */
export function controlsPlacement(monitors: Monitor[], recordedIndex: number, region: Rect | null): ControlsPlacement {
  const { width: W, height: H } = CONTROLS_SIZE
  const recorded = monitors[recordedIndex] ? logicalBounds(monitors[recordedIndex]) : null
  if (recorded && region) {
    const r = { x: recorded.x + region.x, y: recorded.y + region.y, width: region.width, height: region.height }
    const x = clamp(Math.round(r.x + r.width / 2 - W / 2), recorded.x, recorded.x + recorded.width - W)
    const below = Math.ceil(r.y + r.height + CONTROLS_GAP)
    if (below + H <= recorded.y + recorded.height) return { x, y: below }
    const above = Math.floor(r.y - CONTROLS_GAP - H)
    if (above >= recorded.y) return { x, y: above }
    const y = clamp(Math.round(r.y + r.height / 2 - H / 2), recorded.y, recorded.y + recorded.height - H)
    const left = Math.floor(r.x - CONTROLS_GAP - W)
    if (left >= recorded.x) return { x: left, y }
    const right = Math.ceil(r.x + r.width + CONTROLS_GAP)
    if (right + W <= recorded.x + recorded.width) return { x: right, y }
  }
  const other = monitors.findIndex((_, i) => i !== recordedIndex)
  if (other < 0 || !recorded) return 'hidden'
  const b = logicalBounds(monitors[other])
  return { x: Math.round(b.x + (b.width - W) / 2), y: Math.round(b.y + (b.height - H) / 2) }
}

function clamp(value: number, min: number, max: number) {
  return Math.max(min, Math.min(max, value))
}

export function controlsWindowOptions(placement: ControlsPlacement): WindowOptions {
  return {
    ...HELPER_WINDOW,
    ...CONTROLS_SIZE,
    ...(placement === 'hidden' ? { center: true, visible: false } : placement),
    label: 'record-controls',
    url: '/record-controls',
    title: 'Recording',
    contentProtected: true,
    focus: false,
  }
}

/** The monitor showing a display: the one at the display's origin (both in pixels). */
export function monitorOfDisplay(monitors: Monitor[], display: DisplayInfo | undefined): number {
  if (!display) return -1
  return monitors.findIndex((m) => Math.abs(m.position.x - display.originX) < 2 && Math.abs(m.position.y - display.originY) < 2)
}

/** The display a region was drawn on: by the monitor's origin, then by name, then by index. */
export function matchDisplay(displays: DisplayInfo[], monitors: Monitor[], region: RegionSelection): DisplayInfo | undefined {
  const m = monitors[region.monitorIndex]
  if (m) {
    const byOrigin = displays.find((d) => Math.abs(d.originX - m.position.x) < 2 && Math.abs(d.originY - m.position.y) < 2)
    if (byOrigin) return byOrigin
  }
  const name = (region.monitorName ?? '').trim()
  return displays.find((d) => d.name.trim() === name) ?? displays[region.monitorIndex]
}
