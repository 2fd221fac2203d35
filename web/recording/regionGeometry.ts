// Geometry of the region selector: the rectangle the user draws, moves and resizes inside one
// monitor's window, in window points. Pure functions, so the page only wires pointer events to them.

export interface Rect {
  x: number
  y: number
  width: number
  height: number
}

export interface Size {
  width: number
  height: number
}

export type HandleId = 'n' | 's' | 'e' | 'w' | 'ne' | 'nw' | 'se' | 'sw'

export type AspectId = 'free' | 'device' | 'tiktok' | 'square' | 'landscape16' | 'landscape43'

export interface AspectOption {
  id: AspectId
  label: string
  /** Width ÷ height; none for a free selection. */
  ratio: number | null
}

/** Smallest side a selection keeps while it is moved or resized. */
export const MIN_SELECTION_SIDE = 8
/** A create drag shorter than this on either side leaves no selection. */
export const MIN_CREATE_SIDE = 6
/** Smallest selection that can be confirmed. */
export const MIN_CONFIRM_SIDE = 4

/** The aspect chips, in bar order; "Device" only when the project holds a device. */
export function regionAspectOptions(deviceAspect: number | null): AspectOption[] {
  const options: AspectOption[] = [{ id: 'free', label: 'Free', ratio: null }]
  if (deviceAspect != null) options.push({ id: 'device', label: 'Device', ratio: deviceAspect })
  options.push(
    { id: 'tiktok', label: '9:16 · TikTok', ratio: 9 / 16 },
    { id: 'square', label: '1:1', ratio: 1 },
    { id: 'landscape16', label: '16:9', ratio: 16 / 9 },
    { id: 'landscape43', label: '4:3', ratio: 4 / 3 },
  )
  return options
}

export function initialAspectId(deviceAspect: number | null): AspectId {
  return deviceAspect != null ? 'device' : 'free'
}

/** Keeps a rectangle inside the window, at least 8 points on each side. */
export function clampSelection(rect: Rect, window: Size): Rect {
  const width = Math.max(MIN_SELECTION_SIDE, Math.min(rect.width, window.width))
  const height = Math.max(MIN_SELECTION_SIDE, Math.min(rect.height, window.height))
  const x = Math.max(0, Math.min(window.width - width, rect.x))
  const y = Math.max(0, Math.min(window.height - height, rect.y))
  return { x, y, width, height }
}

/** Fits a selection to a new ratio around its centre, shrinking the longer side. */
export function applyAspect(rect: Rect, ratio: number, window: Size): Rect {
  const cx = rect.x + rect.width / 2
  const cy = rect.y + rect.height / 2
  let { width, height } = rect
  if (width / height > ratio) width = height * ratio
  else height = width / ratio
  return clampSelection({ x: cx - width / 2, y: cy - height / 2, width, height }, window)
}

export interface Point {
  x: number
  y: number
}

/** The rectangle of a create drag from `start` to `pointer`, following the ratio; not clamped. */
export function createSelection(start: Point, pointer: Point, ratio: number | null): Rect {
  const dx = pointer.x - start.x
  const dy = pointer.y - start.y
  let w = Math.abs(dx)
  let h = Math.abs(dy)
  if (ratio != null) {
    if (w / Math.max(1, h) > ratio) h = w / ratio
    else w = h * ratio
  }
  return { x: dx < 0 ? start.x - w : start.x, y: dy < 0 ? start.y - h : start.y, width: w, height: h }
}

/**
 * What a create drag leaves on release: nothing when it is too small, else the rectangle kept
 * inside the window (a ratio can carry it past the monitor's edge while dragging).
 */
export function finishCreate(rect: Rect, window: Size): Rect | null {
  if (rect.width < MIN_CREATE_SIDE || rect.height < MIN_CREATE_SIDE) return null
  return clampSelection(rect, window)
}

/** A move drag: the start rectangle shifted by the pointer's travel, kept inside the window. */
export function moveSelection(start: Rect, from: Point, pointer: Point, window: Size): Rect {
  return clampSelection({ ...start, x: start.x + pointer.x - from.x, y: start.y + pointer.y - from.y }, window)
}

/** A resize drag by one handle, from the rectangle the drag started with. */
export function resizeSelection(handle: HandleId, start: Rect, pointer: Point, ratio: number | null, window: Size): Rect {
  const right = start.x + start.width
  const bottom = start.y + start.height
  let { x, y, width: w, height: h } = start
  const east = handle.includes('e')
  const west = handle.includes('w')
  const north = handle.includes('n')
  const south = handle.includes('s')
  if (east) w = Math.max(MIN_SELECTION_SIDE, pointer.x - x)
  if (west) {
    w = Math.max(MIN_SELECTION_SIDE, right - pointer.x)
    x = right - w
  }
  if (south) h = Math.max(MIN_SELECTION_SIDE, pointer.y - y)
  if (north) {
    h = Math.max(MIN_SELECTION_SIDE, bottom - pointer.y)
    y = bottom - h
  }
  if (ratio != null) {
    const centreX = start.x + start.width / 2
    const centreY = start.y + start.height / 2
    if (handle === 'n' || handle === 's') {
      w = h * ratio
      x = centreX - w / 2
    } else if (handle === 'e' || handle === 'w') {
      h = w / ratio
      y = centreY - h / 2
    } else {
      const dw = Math.abs(pointer.x - (west ? right : start.x))
      const dh = Math.abs(pointer.y - (north ? bottom : start.y))
      if (dw / ratio > dh) h = w / ratio
      else w = h * ratio
      if (west) x = right - w
      if (north) y = bottom - h
    }
  }
  return clampSelection({ x, y, width: w, height: h }, window)
}

const NAMED_RATIOS: [number, string][] = [
  [9 / 16, '9:16'],
  [16 / 9, '16:9'],
  [4 / 3, '4:3'],
  [3 / 4, '3:4'],
  [1, '1:1'],
  [370 / 824, 'iPhone'],
]

/** The usual name of a ratio ("16:9", "iPhone"), else the ratio with two decimals. */
export function aspectLabel(ratio: number): string {
  const named = NAMED_RATIOS.find(([value]) => Math.abs(value - ratio) <= 0.01)
  return named ? named[1] : ratio.toFixed(2)
}

/** The label above a selection: "300 × 300", then " · 1:1" when a ratio is active. */
export function selectionLabel(rect: Rect, ratio: number | null): string {
  const size = `${Math.round(rect.width)} × ${Math.round(rect.height)}`
  return ratio == null ? size : `${size} · ${aspectLabel(ratio)}`
}

export function canConfirm(rect: Rect | null): rect is Rect {
  return rect != null && rect.width >= MIN_CONFIRM_SIDE && rect.height >= MIN_CONFIRM_SIDE
}

/** The eight handles, centred on the corners and edge midpoints, with their cursors. */
export function selectionHandles(rect: Rect): { id: HandleId; x: number; y: number; cursor: string }[] {
  const { x, y, width: w, height: h } = rect
  return [
    { id: 'nw', x, y, cursor: 'nwse-resize' },
    { id: 'n', x: x + w / 2, y, cursor: 'ns-resize' },
    { id: 'ne', x: x + w, y, cursor: 'nesw-resize' },
    { id: 'e', x: x + w, y: y + h / 2, cursor: 'ew-resize' },
    { id: 'se', x: x + w, y: y + h, cursor: 'nwse-resize' },
    { id: 's', x: x + w / 2, y: y + h, cursor: 'ns-resize' },
    { id: 'sw', x, y: y + h, cursor: 'nesw-resize' },
    { id: 'w', x, y: y + h / 2, cursor: 'ew-resize' },
  ]
}

/** What a selector window is told about its monitor, read from its page address. */
export interface SelectorParams {
  index: number
  name: string
  /** The monitor's top-left corner in global logical points. */
  originX: number
  originY: number
  /** Monitor position in pixels, to find how far the window itself was placed from it. */
  px: number
  py: number
  scaleFactor: number
  deviceAspect: number | null
}

export function readSelectorQuery(search: string): SelectorParams {
  const params = new URLSearchParams(search)
  const num = (key: string) => Number.parseFloat(params.get(key) ?? '')
  const finite = (value: number) => (Number.isFinite(value) ? value : 0)
  const sf = num('sf')
  const scaleFactor = Number.isFinite(sf) && sf !== 0 ? sf : 1
  const dev = num('dev')
  const index = Number.parseInt(params.get('i') ?? '', 10)
  return {
    index: Number.isFinite(index) ? index : 0,
    name: params.get('name') ?? '',
    originX: finite(num('px') / scaleFactor),
    originY: finite(num('py') / scaleFactor),
    px: finite(num('px')),
    py: finite(num('py')),
    scaleFactor,
    deviceAspect: Number.isFinite(dev) && dev > 0 ? dev : null,
  }
}
