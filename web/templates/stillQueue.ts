/**
 * Hands out turns to draw card stills, a few per turn, in the order they were asked for. Drawing
 * every still of a page at once holds the page for seconds; spread over turns with the page free in
 * between, it keeps answering the pointer and the keyboard while stills appear.
 */
export interface StillQueue {
  /** Queues `draw`; answers the function that withdraws it if it has not run yet. */
  request(draw: () => void): () => void
}

export function createStillQueue(perTurn: number, nextTurn: (run: () => void) => void): StillQueue {
  const waiting = new Set<() => void>()
  let scheduled = false

  function tick() {
    scheduled = false
    // Taken before any runs, so a request made while drawing waits for the next turn.
    const due = [...waiting].slice(0, perTurn)
    for (const draw of due) {
      // an earlier draw of this turn may have withdrawn it
      if (waiting.delete(draw)) draw()
    }
    schedule()
  }
  function schedule() {
    if (scheduled || waiting.size === 0) return
    scheduled = true
    nextTurn(tick)
  }

  return {
    request(draw) {
      // A set keeps one entry per request even when two callers pass the same function.
      const entry = () => draw()
      waiting.add(entry)
      schedule()
      return () => void waiting.delete(entry)
    },
  }
}
