import { createContext, useContext, useEffect, useState, type RefObject } from 'react'
import { watchOnScreen } from '@/ui/onScreen'
import { createStillQueue } from './stillQueue'

/** Stills drawn per turn across the page. */
const STILLS_PER_TURN = 2
/** How far outside the window a card starts asking for its still, so that a scroll finds it drawn. */
const AHEAD_MARGIN = '200px'

let queue: ReturnType<typeof createStillQueue> | undefined

/**
 * True while a page holds its cards' stills back: drawing them reads media and asset lists from the
 * host, which would compete with the page's own first reads.
 */
export const StillsHeld = createContext(false)

/**
 * False until the element's still may be drawn: it waits until the element comes near the screen,
 * then for its turn in the page's one queue, and gives its turn up if it leaves the screen first;
 * nothing is asked while the page holds stills back. Stays true once reached.
 */
export function useStillTurn(ref: RefObject<Element | null>): boolean {
  const [turn, setTurn] = useState(false)
  const held = useContext(StillsHeld)
  useEffect(() => {
    const el = ref.current
    if (turn || held || !el) return
    // Turns are tasks, not animation frames: on a busy machine frames come seldom while the page
    // fills, and stills paced by them would wait long after the page is free to draw them.
    queue ??= createStillQueue(STILLS_PER_TURN, (run) => setTimeout(run, 0))
    const stills = queue
    let withdraw: (() => void) | undefined
    const stopWatching = watchOnScreen(
      el,
      (onScreen) => {
        if (onScreen) withdraw ??= stills.request(() => setTurn(true))
        else {
          withdraw?.()
          withdraw = undefined
        }
      },
      AHEAD_MARGIN,
    )
    return () => {
      stopWatching()
      withdraw?.()
    }
  }, [ref, turn, held])
  return turn
}
