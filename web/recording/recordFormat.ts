// Small texts and helpers of the recording flow.

// The keys the desktop host grabs from the whole display while a recording runs, so they work with
// the editor and the controls hidden.
export const STOP_RECORDING_KEYS = 'Ctrl+Shift+.'
export const CANCEL_RECORDING_KEYS = 'Ctrl+Shift+,'

/** "mm:ss" from milliseconds; minutes keep counting past 99 ("125:00"). */
export function formatElapsed(ms: number): string {
  const total = Math.floor(Math.max(0, ms) / 1000)
  const pad = (n: number) => String(n).padStart(2, '0')
  return `${pad(Math.floor(total / 60))}:${pad(total % 60)}`
}

/** The text of anything thrown: the host's error strings as they are, an error's message, else JSON. */
export function errorMessage(e: unknown): string {
  if (typeof e === 'string') return e
  if (e instanceof Error) return e.message
  try {
    const json = JSON.stringify(e)
    return json === undefined ? 'Unknown error' : json
  } catch {
    return 'Unknown error'
  }
}

export const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms))
