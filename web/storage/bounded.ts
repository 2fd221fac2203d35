/**
 * Maps `items` through `run` with at most `limit` calls in flight, answering in the items' order.
 * A long list of host reads started all at once floods the bridge in one task and holds the page
 * while every call is sent; a few at a time keep the host busy and the page free.
 */
export async function mapBounded<T, R>(items: readonly T[], limit: number, run: (item: T) => Promise<R>): Promise<R[]> {
  const results = new Array<R>(items.length)
  let next = 0
  async function worker() {
    while (next < items.length) {
      const index = next++
      results[index] = await run(items[index])
    }
  }
  await Promise.all(Array.from({ length: Math.min(Math.max(1, limit), items.length) }, worker))
  return results
}
