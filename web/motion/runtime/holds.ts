/**
 * Work that the current frame is waiting for: images decoding, videos seeking, animations loading.
 * Media elements take a hold while they are not ready and release it when they are; a renderer
 * awaits `settled()` before it captures a frame. One registry per composition root.
 */
export class HoldRegistry {
  private open = new Map<number, string>()
  private failed = new Map<number, string>()
  private waiters = new Set<() => void>()
  private seq = 0

  /** Starts waiting for something described by `what`, e.g. "image /a.png". */
  hold(what: string): number {
    this.open.set(++this.seq, what)
    return this.seq
  }

  /** The thing is ready. */
  release(id: number): void {
    if (this.open.delete(id)) this.notify()
  }

  /** The thing can never become ready; settling fails with `message` until the hold is dropped. */
  fail(id: number, message: string): void {
    this.open.delete(id)
    this.failed.set(id, message)
    this.notify()
  }

  /** Forgets a hold entirely (its owner went away). */
  drop(id: number): void {
    const had = this.open.delete(id) || this.failed.delete(id)
    if (had) this.notify()
  }

  /** Descriptions of what is still awaited. */
  pending(): string[] {
    return [...this.open.values()]
  }

  failures(): string[] {
    return [...this.failed.values()]
  }

  /**
   * Resolves once nothing is held; rejects at once when something failed, and after `timeoutMs`
   * (unless it is Infinity) with a message naming everything still held.
   */
  settled(timeoutMs: number, label = 'frame'): Promise<void> {
    return new Promise((resolve, reject) => {
      let timer: ReturnType<typeof setTimeout> | undefined
      const check = () => {
        if (this.failed.size) {
          finish()
          reject(new Error(`${label} failed: ${this.failures().join('; ')}`))
        } else if (!this.open.size) {
          finish()
          resolve()
        }
      }
      const finish = () => {
        this.waiters.delete(check)
        if (timer !== undefined) clearTimeout(timer)
      }
      this.waiters.add(check)
      // Without a limit the caller watches for itself whether anything still moves.
      if (Number.isFinite(timeoutMs)) {
        timer = setTimeout(() => {
          finish()
          reject(new Error(`${label} not ready after ${timeoutMs} ms, still waiting for: ${this.pending().join(', ')}`))
        }, timeoutMs)
      }
      check()
    })
  }

  private notify() {
    for (const w of [...this.waiters]) w()
  }
}
