/**
 * Writes the open project back to disk after a quiet time. The write state is one counter of
 * changes: a write that finishes after a newer change does not report "saved", since the
 * project on disk is then already older than the one in memory.
 */
export const AUTOSAVE_DELAY_MS = 500

export type SaveStatus = 'idle' | 'pending' | 'saving' | 'saved' | 'error'

export interface AutosaveHost<P> {
  /** The project open at this moment, or null. */
  getProject(): P | null
  setStatus(status: { saveStatus: SaveStatus; lastSavedAt?: number }): void
  save(project: P): Promise<void>
  now(): number
}

export interface Autosave {
  /** Tells the autosave that the open project changed: "pending", and the timer restarts. */
  changed(): void
  /** Cancels the timer and writes the open project at once. */
  saveNow(): Promise<void>
  /** Writes at once when a write is waiting for its timer; otherwise does nothing. */
  flush(): Promise<void>
  /** Drops the waiting write, if any (the project is gone). */
  cancel(): void
}

export function createAutosave<P>(host: AutosaveHost<P>, delayMs = AUTOSAVE_DELAY_MS): Autosave {
  let timer: ReturnType<typeof setTimeout> | undefined
  let changes = 0

  const stopTimer = () => {
    if (timer !== undefined) clearTimeout(timer)
    timer = undefined
  }

  const write = async (): Promise<void> => {
    const project = host.getProject()
    if (!project) return
    const written = changes
    host.setStatus({ saveStatus: 'saving' })
    try {
      await host.save(project)
      if (written === changes) host.setStatus({ saveStatus: 'saved', lastSavedAt: host.now() })
    } catch (error) {
      console.error('saveProject failed', error)
      if (written === changes) host.setStatus({ saveStatus: 'error' })
    }
  }

  return {
    changed() {
      changes += 1
      host.setStatus({ saveStatus: 'pending' })
      stopTimer()
      timer = setTimeout(() => {
        timer = undefined
        void write()
      }, delayMs)
    },
    saveNow() {
      stopTimer()
      return write()
    },
    flush() {
      if (timer === undefined) return Promise.resolve()
      stopTimer()
      return write()
    },
    cancel: stopTimer,
  }
}
