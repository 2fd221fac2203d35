import { invoke } from './invoke'

// Windows of the application through the host's window plugin. Commands without a label address
// the calling window.

/** A monitor as the host reports it: position and size in physical pixels. */
export interface Monitor {
  name: string | null
  position: { x: number; y: number }
  size: { width: number; height: number }
  scaleFactor: number
}

/** Options of a new window; sizes and positions in logical points. */
export interface WindowOptions {
  label: string
  url: string
  title?: string
  x?: number
  y?: number
  width?: number
  height?: number
  center?: boolean
  decorations?: boolean
  alwaysOnTop?: boolean
  transparent?: boolean
  backgroundColor?: [number, number, number, number]
  skipTaskbar?: boolean
  resizable?: boolean
  shadow?: boolean
  contentProtected?: boolean
  focus?: boolean
  visible?: boolean
}

const target = (label?: string) => (label == null ? {} : { label })

export const createWindow = (options: WindowOptions) => invoke<null>('plugin:window|create', { options })
export const closeWindow = (label?: string) => invoke<null>('plugin:window|close', target(label))
export const showWindow = (label?: string) => invoke<null>('plugin:window|show', target(label))
export const hideWindow = (label?: string) => invoke<null>('plugin:window|hide', target(label))
export const focusWindow = (label?: string) => invoke<null>('plugin:window|set_focus', target(label))
export const setAlwaysOnTop = (value: boolean, label?: string) =>
  invoke<null>('plugin:window|set_always_on_top', { ...target(label), value })
export const setIgnoreCursorEvents = (value: boolean, label?: string) =>
  invoke<null>('plugin:window|set_ignore_cursor_events', { ...target(label), value })
export const availableMonitors = () => invoke<Monitor[]>('plugin:window|available_monitors')
/** The window's top-left corner in physical pixels. */
export const innerPosition = (label?: string) => invoke<{ x: number; y: number }>('plugin:window|inner_position', target(label))

/** A rectangle the page paints, in points of its window; `radius` rounds its corners. */
export interface PaintedRect {
  x: number
  y: number
  width: number
  height: number
  radius?: number
}

/**
 * Tells the host where the calling see-through window paints. Where the screen cannot blend
 * see-through windows, the host shows the window only there; elsewhere the call changes nothing.
 */
export const setPaintedArea = (rects: PaintedRect[]) => invoke<null>('plugin:window|set_painted_area', { rects })

/**
 * Whether the system draws the window buttons over the page, so that a bar along the top must leave
 * room for them: a window with a hidden title bar on macOS. Linux window managers keep them in the
 * title bar above the page.
 */
export function windowButtonsOverPage(userAgent: string = navigator.userAgent): boolean {
  return /\bMacintosh\b|\bMac OS X\b/.test(userAgent)
}
