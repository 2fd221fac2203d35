import type { ExportEvent, LogStream } from './types'

/** Splits child output into lines at line feeds (and a carriage return before one), without empty lines. */
export function splitLines(text: string): string[] {
  return text.split('\n').map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l)).filter((l) => l.trim() !== '')
}

/** What the production worker's output tells: collected while the render runs. */
export interface WorkerState {
  failure: string | null
  finished: boolean
}

/** Handles one line of the production worker; answers the events it makes. */
export function workerLine(line: string, stream: LogStream, retimedDuration: number, state: WorkerState): ExportEvent[] {
  let msg: unknown
  try {
    msg = JSON.parse(line.trim())
  } catch {
    return [{ kind: 'log', line, stream }]
  }
  if (msg && typeof msg === 'object' && !Array.isArray(msg)) {
    const m = msg as Record<string, unknown>
    if (m.type === 'progress') {
      const total = (typeof m.total === 'number' && m.total) || retimedDuration || 1
      const rendered = typeof m.rendered === 'number' ? m.rendered : 0
      const percent = typeof m.progress === 'number' ? m.progress : rendered / total
      return [{ kind: 'progress', percent, rendered, total }]
    }
    if (m.type === 'error') {
      state.failure = typeof m.message === 'string' ? m.message : 'error'
      return [{ kind: 'log', line: state.failure, stream: 'stderr' }]
    }
    if (m.type === 'done') {
      state.finished = true
      return []
    }
  }
  return [{ kind: 'log', line, stream }]
}

/** The final event of a production render. */
export function workerResult(code: number, state: WorkerState, output: string): ExportEvent {
  if (code === 0 && state.finished) return { kind: 'done', outputPath: output }
  if (state.failure !== null) return { kind: 'error', message: `Render failed: ${state.failure}` }
  return { kind: 'error', message: `Render failed (exit ${code}). See log above.` }
}

/** Progress in a line of the developer renderer: "Rendered 12/300", or any "a / b". */
export function developerProgress(line: string, retimedDuration: number): ExportEvent | null {
  const m = /rendered\s+(\d+(?:\.\d+)?)\s*\/\s*(\d+(?:\.\d+)?)/i.exec(line) ?? /(\d+(?:\.\d+)?)\s*\/\s*(\d+(?:\.\d+)?)/.exec(line)
  if (!m) return null
  const rendered = Number(m[1])
  const total = Number(m[2]) === 0 ? retimedDuration : Number(m[2])
  if (!Number.isFinite(rendered) || !Number.isFinite(total) || total <= 0) return null
  return { kind: 'progress', rendered, total, percent: rendered / total }
}

export const NO_VIDEO_FILE =
  'The render finished but produced no video file. This usually means the rendering browser could not start. See the log above, then retry.'
