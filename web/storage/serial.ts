/**
 * Per-key serialisation: a task starts only after every earlier task of the same key has
 * settled. Used for writes of one path (they share one temporary name) and for the
 * read-modify-write of one project's asset list.
 */
const tails = new Map<string, Promise<void>>()

export function serialized<T>(key: string, task: () => Promise<T>): Promise<T> {
  const previous = tails.get(key) ?? Promise.resolve()
  const run = previous.then(task)
  const tail = run.then(
    () => undefined,
    () => undefined,
  )
  tails.set(key, tail)
  void tail.then(() => {
    if (tails.get(key) === tail) tails.delete(key)
  })
  return run
}
