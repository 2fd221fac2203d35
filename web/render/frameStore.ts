/** The frame the render page shows: a tiny external store that React reads synchronously. */
export function createFrameStore(initial = 0) {
  let frame = initial
  const listeners = new Set<() => void>()
  return {
    get: () => frame,
    set(next: number) {
      if (next === frame) return
      frame = next
      for (const l of [...listeners]) l()
    },
    subscribe(listener: () => void) {
      listeners.add(listener)
      return () => listeners.delete(listener)
    },
  }
}
export type FrameStore = ReturnType<typeof createFrameStore>
