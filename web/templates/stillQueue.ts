/**
 * Hands out turns to draw card stills, a few per turn, in the order they were asked for. Drawing
 * every still of a page at once holds the page for seconds; spread over turns with the page free in
 * between, it keeps answering the pointer and the keyboard while stills appear.
 */
export interface StillQueue {
  /** Queues `draw`; answers the function that withdraws it if it has not run yet. */
  request(draw: () => void): () => void
  /**
   * Runs `run` in a turn of its own once no still is waiting: work that can wait (cards mounted
   * off screen) goes after the stills on screen. Answers the function that cancels it.
   */
  afterStills(run: () => void): () => void
}

export function createStillQueue(perTurn: number, nextTurn: (run: () => void) => void): StillQueue {
  const waiting = new Set<() => void>()
  const afterwards = new Set<() => void>()
  let scheduled = false

  function tick() {
    scheduled = false
    if (waiting.size > 0) {
      // Taken before any runs, so a request made while drawing waits for the next turn.
      const due = [...waiting].slice(0, perTurn)
      for (const draw of due) {
        // an earlier draw of this turn may have withdrawn it
        if (waiting.delete(draw)) draw()
      }
    } else {
      // one piece of the later work per turn, so that a still asked for meanwhile goes first;
      // everything may have been withdrawn since the turn was asked for
      const [next] = afterwards
      if (next) {
        afterwards.delete(next)
        next()
      }
    }
    schedule()
  }
  function schedule() {
    if (scheduled || (waiting.size === 0 && afterwards.size === 0)) return
    scheduled = true
    nextTurn(tick)
  }
  // A set keeps one entry per call even when two callers pass the same function.
  function enter(into: Set<() => void>, fn: () => void) {
    const entry = () => fn()
    into.add(entry)
    schedule()
    return () => void into.delete(entry)
  }

  return {
    request: (draw) => enter(waiting, draw),
    afterStills: (run) => enter(afterwards, run),
  }
}
