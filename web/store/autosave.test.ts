import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createAutosave, type SaveStatus } from './autosave'

/** A host around one mutable "open project" whose writes the test settles by hand. */
function setup() {
  const statuses: SaveStatus[] = []
  const writes: { project: string; resolve: () => void; reject: (e: Error) => void }[] = []
  let project: string | null = 'v1'
  let lastSavedAt: number | undefined
  const autosave = createAutosave<string>({
    getProject: () => project,
    setStatus: (s) => {
      statuses.push(s.saveStatus)
      if (s.lastSavedAt !== undefined) lastSavedAt = s.lastSavedAt
    },
    save: (p) => new Promise<void>((resolve, reject) => writes.push({ project: p, resolve, reject })),
    now: () => Date.now(),
  })
  const edit = (next: string) => {
    project = next
    autosave.changed()
  }
  return { autosave, statuses, writes, edit, lastSavedAt: () => lastSavedAt, close: () => (project = null) }
}

describe('autosave', () => {
  beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }))
  afterEach(() => vi.useRealTimers())

  it('writes once, 500 ms after the last of a burst of changes', async () => {
    const { writes, edit, statuses } = setup()
    for (let i = 0; i < 10; i++) {
      edit(`v${i}`)
      vi.advanceTimersByTime(40)
    }
    vi.advanceTimersByTime(459)
    expect(writes).toHaveLength(0)
    vi.advanceTimersByTime(1)
    expect(writes.map((w) => w.project)).toEqual(['v9'])
    writes[0].resolve()
    await vi.runAllTimersAsync()
    expect(statuses.at(-2)).toBe('saving')
    expect(statuses.at(-1)).toBe('saved')
  })

  it('saveNow writes at once and cancels the waiting write', async () => {
    const { autosave, writes, edit } = setup()
    edit('a')
    const done = autosave.saveNow()
    expect(writes).toHaveLength(1)
    writes[0].resolve()
    await done
    vi.advanceTimersByTime(1000)
    expect(writes).toHaveLength(1)
  })

  it('a failed write reports "error" and the next change retries', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {})
    const { writes, edit, statuses, lastSavedAt } = setup()
    edit('a')
    vi.advanceTimersByTime(500)
    writes[0].reject(new Error('disk full'))
    await vi.runAllTimersAsync()
    expect(statuses.at(-1)).toBe('error')
    expect(errors).toHaveBeenCalledWith('saveProject failed', expect.any(Error))
    expect(lastSavedAt()).toBeUndefined()
    edit('b')
    expect(statuses.at(-1)).toBe('pending')
    vi.advanceTimersByTime(500)
    expect(writes.map((w) => w.project)).toEqual(['a', 'b'])
    errors.mockRestore()
  })

  it('a write that ends after a newer change leaves the state "pending"', async () => {
    const { writes, edit, statuses } = setup()
    edit('a')
    vi.advanceTimersByTime(500)
    edit('b')
    writes[0].resolve()
    await Promise.resolve()
    await Promise.resolve()
    expect(statuses.at(-1)).toBe('pending')
    vi.advanceTimersByTime(500)
    writes[1].resolve()
    await vi.runAllTimersAsync()
    expect(statuses.at(-1)).toBe('saved')
  })

  it('flush writes a waiting change at once, and only then', async () => {
    const { autosave, writes, edit } = setup()
    await autosave.flush()
    expect(writes).toHaveLength(0)
    edit('a')
    void autosave.flush()
    expect(writes.map((w) => w.project)).toEqual(['a'])
    vi.advanceTimersByTime(1000)
    expect(writes).toHaveLength(1)
  })

  it('cancel drops the waiting write', () => {
    const { autosave, writes, edit } = setup()
    edit('a')
    autosave.cancel()
    vi.advanceTimersByTime(1000)
    expect(writes).toHaveLength(0)
  })
})
