import { ipcBase, isDesktopRuntime, windowLabel } from './runtime'

// Native calls: POST <ipc base>/<command>. A failed call rejects with the host's error text
// (a string), never with an Error object, so callers can show it as it is.

export type InvokeArgs = Record<string, unknown>
export type BytesBody = Uint8Array | ArrayBuffer | Blob

/** The most bytes one call may carry; the host refuses larger bodies before reading them. */
export const MAX_BYTES_BODY = 64 * 1024 * 1024

export const bytesBodySize = (body: BytesBody) => (body instanceof Blob ? body.size : body.byteLength)

/** Calls a native command with JSON arguments; resolves with its JSON value, or its bytes as a Uint8Array. */
export function invoke<T = unknown>(cmd: string, args: InvokeArgs = {}): Promise<T> {
  return send<T>(cmd, { 'Content-Type': 'application/json' }, JSON.stringify(args))
}

/**
 * Calls a native command that carries raw bytes (file contents, …). The bytes are the body; the
 * other arguments travel JSON-encoded and percent-encoded in the `Vellorand-Invoke-Args` header.
 */
export function invokeBytes<T = unknown>(cmd: string, bytes: BytesBody, args: InvokeArgs = {}): Promise<T> {
  const headers = {
    'Content-Type': 'application/octet-stream',
    'Vellorand-Invoke-Args': encodeURIComponent(JSON.stringify(args)),
  }
  return send<T>(cmd, headers, bytes as BodyInit)
}

async function send<T>(cmd: string, headers: Record<string, string>, body: BodyInit): Promise<T> {
  // The desktop host knows the caller from its web view; the test host reads it from this header.
  if (!isDesktopRuntime()) headers['Vellorand-Window'] = windowLabel()
  let response: Response
  try {
    response = await fetch(`${ipcBase()}/${encodeURIComponent(cmd)}`, { method: 'POST', headers, body })
  } catch (cause) {
    throw `Could not reach the host for ${cmd}: ${cause instanceof Error ? cause.message : String(cause)}`
  }
  if (response.status === 200) return (await readValue(cmd, response)) as T
  throw await readErrorText(cmd, response)
}

async function readValue(cmd: string, response: Response): Promise<unknown> {
  const type = response.headers.get('Content-Type') ?? ''
  if (type.startsWith('application/octet-stream')) return new Uint8Array(await response.arrayBuffer())
  const text = await response.text()
  if (text === '') return null
  try {
    return JSON.parse(text)
  } catch {
    throw `Native call ${cmd} answered something that is not JSON`
  }
}

// A rejection is status 400 with a JSON string; anything else is a transport fault, named as such.
async function readErrorText(cmd: string, response: Response): Promise<string> {
  const text = await response.text()
  if (response.status === 400) {
    try {
      const parsed: unknown = JSON.parse(text)
      return typeof parsed === 'string' ? parsed : JSON.stringify(parsed)
    } catch {
      return text
    }
  }
  return `Native call ${cmd} failed with HTTP status ${response.status}${text ? `: ${text}` : ''}`
}
