import { useEffect, useState } from 'react'
import { afterStills } from '@/templates/useStillTurn'

/** Cards mounted at once when a grid first shows: more than any window shows of it. */
export const FIRST_CARDS = 24
/** Cards mounted per step after the first ones, a screenful; each step is a task of its own. */
export const CARDS_PER_STEP = 24

/**
 * How many of `total` cards to mount: the first screenful at once, then a step at a time with the
 * page free in between and the stills on screen drawn first, so that a long list never holds the
 * page while it mounts. Starts over at the first screenful when `restartKey` changes (a new search).
 */
export function useRevealedCount(total: number, restartKey: unknown): number {
  const [state, setState] = useState({ key: restartKey, count: FIRST_CARDS })
  let count = state.count
  if (state.key !== restartKey) {
    count = FIRST_CARDS
    setState({ key: restartKey, count })
  }
  useEffect(() => {
    if (count >= total) return
    // A plain update in a task of its own: as a transition it would be thrown away and started
    // again each time a card still is drawn, and the list would fill only when React gives up waiting.
    // It goes after the stills on screen: those the user sees, while these cards are still out of view.
    return afterStills(() => setState((s) => ({ ...s, count: s.count + CARDS_PER_STEP })))
  }, [count, total])
  return Math.min(count, total)
}
