import { invoke } from './invoke'
import { isDesktopRuntime, windowLabel } from './runtime'

// Named events with JSON payloads, from native code and from other windows. The desktop host
// calls the bridge's dispatchEvent; under the test host they arrive as Server-Sent Events.

export interface AppEvent<T> {
  event: string
  payload: T
}
export type EventHandler<T> = (event: AppEvent<T>) => void
export type UnlistenFn = () => void

const handlers = new Map<string, Set<EventHandler<unknown>>>()

/** Hands one event to this page's listeners; a throwing listener does not stop the others. */
export function deliverEvent(name: string, payload: unknown): void {
  for (const handler of [...(handlers.get(name) ?? [])]) {
    try {
      handler({ event: name, payload })
    } catch (error) {
      console.error(`listener of "${name}" failed`, error)
    }
  }
}

if (isDesktopRuntime()) window.__VELLORAND__!.dispatchEvent = deliverEvent

/**
 * Calls `handler` for every event named `name` until the returned function is called. Resolves
 * once events can arrive, so an event emitted after the promise settles is not missed.
 */
export async function listen<T>(name: string, handler: EventHandler<T>): Promise<UnlistenFn> {
  let set = handlers.get(name)
  if (!set) handlers.set(name, (set = new Set()))
  const entry = handler as EventHandler<unknown>
  set.add(entry)
  if (!isDesktopRuntime()) await subscribeStream(name)
  return () => {
    set.delete(entry)
  }
}

/** Sends an event to every window (this one included) through the host. */
export async function emit(name: string, payload?: unknown): Promise<void> {
  await invoke('plugin:event|emit', { event: name, payload: payload ?? null })
}

// --- Server-Sent Events (test host, browser) ---

let stream: { source: EventSource; open: Promise<void> } | undefined
const streamed = new Set<string>()

function openStream() {
  if (stream) return stream
  const source = new EventSource(`/events?window=${encodeURIComponent(windowLabel())}`)
  const open = new Promise<void>((resolve) => {
    source.addEventListener('open', () => resolve(), { once: true })
    // A refused stream closes; a dropped connection is retried by the browser on its own.
    source.addEventListener('error', () => {
      if (source.readyState !== EventSource.CLOSED) return
      console.warn('the event stream of the host is unavailable; events will not arrive')
      resolve()
    })
  })
  stream = { source, open }
  return stream
}

async function subscribeStream(name: string): Promise<void> {
  const { source, open } = openStream()
  if (!streamed.has(name)) {
    streamed.add(name)
    source.addEventListener(name, (message) => {
      let payload: unknown
      try {
        payload = JSON.parse((message as MessageEvent<string>).data)
      } catch {
        console.warn(`event "${name}" carried data that is not JSON`)
        return
      }
      deliverEvent(name, payload)
    })
  }
  await open
}
