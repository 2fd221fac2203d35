import { listen, type UnlistenFn } from './events'
import { invoke } from './invoke'

// The host's self-update plugin. Both calls answer at once; the outcome arrives on the event
// "updater:<eventId>", so a slow update server never holds the host.

export interface Update {
  version: string
  currentVersion: string
  /** Release date as the server gave it (may be empty). */
  date: string
  /** Release notes in Markdown (may be empty). */
  body: string
}

export type DownloadEvent =
  | { event: 'Started'; data: { contentLength: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' }

type UpdaterMessage =
  | { event: 'Checked'; payload: Update | null }
  | { event: 'Started'; payload: { contentLength: number | null } }
  | { event: 'Progress'; payload: { chunkLength: number } }
  | { event: 'Finished'; payload: null }
  | { event: 'Installed'; payload: null }
  | { event: 'Error'; payload: string }

let nextId = 0

/** Calls `command` and settles on its final message; the others go to `onMessage`. */
async function run<T>(command: string, settle: (m: UpdaterMessage) => { value: T } | null, onMessage?: (m: UpdaterMessage) => void): Promise<T> {
  const eventId = `${Date.now().toString(36)}-${nextId++}`
  let result!: { resolve: (v: T) => void; reject: (e: Error) => void }
  const done = new Promise<T>((resolve, reject) => (result = { resolve, reject }))
  done.catch(() => {}) // an error that arrives before the call answers is read below
  const unlisten: UnlistenFn = await listen<UpdaterMessage>(`updater:${eventId}`, ({ payload }) => {
    if (payload.event === 'Error') return result.reject(new Error(payload.payload))
    const settled = settle(payload)
    if (settled) result.resolve(settled.value)
    else onMessage?.(payload)
  })
  try {
    await invoke(`plugin:updater|${command}`, { eventId })
    return await done
  } finally {
    unlisten()
  }
}

/** The update the server offers for this version, or null when there is none. */
export function check(): Promise<Update | null> {
  return run('check', (m) => (m.event === 'Checked' ? { value: m.payload } : null))
}

/** Downloads the update the last check offered, verifies its signature and installs it. */
export function downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<void> {
  return run<void>(
    'download_and_install',
    (m) => (m.event === 'Installed' ? { value: undefined } : null),
    (m) => {
      if (m.event === 'Started') onEvent?.({ event: 'Started', data: m.payload })
      else if (m.event === 'Progress') onEvent?.({ event: 'Progress', data: m.payload })
      else if (m.event === 'Finished') onEvent?.({ event: 'Finished' })
    },
  )
}
