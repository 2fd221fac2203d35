/** In-page events of the editor, dispatched on `window`. */
export const EDITOR_EVENTS = {
  openRecord: 'vellorand:open-record',
  stopRecord: 'vellorand:stop-record',
  openExport: 'vellorand:open-export',
  openShortcuts: 'vellorand:open-shortcuts',
  focusLayerSearch: 'vellorand:focus-layer-search',
  updaterToast: 'vellorand:updater-toast',
  splashShow: 'vellorand:splash:show',
} as const

export type EditorEventName = (typeof EDITOR_EVENTS)[keyof typeof EDITOR_EVENTS]

/** Dispatches a payload-free editor event. */
export function dispatchEditorEvent(name: EditorEventName): void {
  window.dispatchEvent(new Event(name))
}

/** Drag types carried between the editor's panels (each drag also carries "text/plain"). */
export const ASSET_DRAG_MIME = 'application/x-vellorand-asset'
export const CAMERA_PRESET_DRAG_MIME = 'application/x-vellorand-camera-preset'
export const BG_PRESET_DRAG_MIME = 'application/x-vellorand-bg-preset'
