// What the native recorder answers when a recording stops. Cursor samples and clicks are in
// global logical points of the primary display, times in milliseconds since the recording began.

export interface CursorSample {
  tMs: number
  x: number
  y: number
}

export type MouseButton = 'left' | 'right' | 'middle' | 'other'

export interface ClickEvent extends CursorSample {
  button: MouseButton
  kind: 'down' | 'up'
}

export interface RecordingResult {
  /** The finished MP4 in the system's temporary folder; the import moves it into the project. */
  outputPath: string
  width: number
  height: number
  durationMs: number
  fps: number
  backingScaleFactor: number
  /** Top-left corner of the recorded area, in the same global points as the mouse samples. */
  cropXLogical: number
  cropYLogical: number
  cursorTrack: CursorSample[]
  clicks: ClickEvent[]
}
