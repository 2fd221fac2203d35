// Where the page runs: inside the desktop app (the host injects its bridge object before any page
// script), or in a plain browser served by the test host.

export interface HostBridge {
  /** Base of the native-call transport, "ipc://localhost" in the desktop app. */
  ipcBase: string
  /**
   * Prefix of project-file addresses: the host's loopback media server with its per-run token
   * ("http://127.0.0.1:<port>/<token>/"), since WebKitGTK plays no media from a custom scheme.
   */
  assetBase: string
  /** Label of the window showing this page ("main", "record-controls", …). */
  label: string
  /** Set by the page; the host calls it to deliver each event. */
  dispatchEvent?: (name: string, payload: unknown) => void
}

declare global {
  interface Window {
    __VELLORAND__?: HostBridge
  }
}

function bridge(): HostBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__VELLORAND__
}

/** True when the page runs inside the desktop shell. */
export function isDesktopRuntime(): boolean {
  return bridge() != null
}

/** Base URL of native calls: the host's scheme in the app, `<origin>/ipc` under the test host. */
export function ipcBase(): string {
  const host = bridge()
  if (host) return host.ipcBase
  return `${window.location.origin}/ipc`
}

/** Prefix of project-file addresses: the host's media server in the app, `<origin>/asset/` under the test host. */
export function assetBase(): string {
  const host = bridge()
  if (host) return host.assetBase
  return `${window.location.origin}/asset/`
}

/**
 * The label of this page's window. The desktop host knows it from the web view; in a browser the
 * page names itself with the query parameter `window` (for example `/record-controls?window=record-controls`)
 * and is "main" without it.
 */
export function windowLabel(): string {
  const host = bridge()
  if (host) return host.label
  return new URLSearchParams(window.location.search).get('window') || 'main'
}
