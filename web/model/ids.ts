/**
 * Identifier of new projects, layers, segments, keyframes and user blocks: up to 8 base-36
 * digits of a random fraction followed by the current time in base 36. Never parsed.
 */
export function newId(): string {
  return Math.random().toString(36).slice(2, 10) + Date.now().toString(36)
}

/** Identifier of layers, segments and keyframes copied in from blocks. */
export function newShortUuid(): string {
  const uuid = globalThis.crypto?.randomUUID?.()
  return uuid ? uuid.slice(0, 12) : newId()
}
