/** What the render page offers the process that drives it, as `window.vellorandRender`. */
export interface RenderPageApi {
  /** Resolves with the composition's metadata once the input is loaded and frame 0 is mounted. */
  ready: Promise<RenderMetadata>
  /**
   * Shows frame `frame` and resolves once it is completely painted: every image, video frame,
   * animation and font it needs is ready and two animation frames have passed. Rejects, naming
   * what failed or what is still awaited, when the frame cannot be completed within `timeoutMs`.
   */
  setFrame(frame: number, timeoutMs?: number): Promise<void>
  /**
   * Shows frame `frame` and resolves once everything it needs is ready, like `setFrame`, but without
   * waiting for animation frames: for a caller whose capture makes the browser paint the page afresh
   * (the DevTools screenshot does), so that no frame waits for two animation frames before it.
   */
  showFrame(frame: number, timeoutMs?: number): Promise<void>
  /**
   * The frame last asked for and what it still awaits: for a caller that shows frames without a time
   * limit (`timeoutMs` Infinity) and names what stalled once nothing has moved for a long while.
   */
  waitingFor(): { frame: number; pending: string[] }
}

export interface RenderMetadata {
  id: string
  width: number
  height: number
  fps: number
  durationInFrames: number
}

export const DEFAULT_FRAME_TIMEOUT_MS = 30_000

/** Where the page reads its input: the `props` query parameter, a URL relative to the page. */
export function propsUrlFrom(search: string, base: string): URL {
  const name = new URLSearchParams(search).get('props')
  if (!name) throw new Error('the render page needs a ?props=<render-input JSON file> query')
  return new URL(name, base)
}

declare global {
  interface Window {
    vellorandRender?: RenderPageApi
  }
}
