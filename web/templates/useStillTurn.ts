import { createContext, useContext, useEffect, useRef, useState, type RefObject } from 'react'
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
 * then for its turn in the page's one queue, and gives its turn up if it leaves the screen first.
 * While the page holds stills back it keeps watching but asks for nothing, so the stills on screen
 * are asked for the moment the hold ends. Stays true once reached.
 */
export function useStillTurn(ref: RefObject<Element | null>): boolean {
  const [turn, setTurn] = useState(false)
  const held = useContext(StillsHeld)
  const heldNow = useRef(held)
  const settle = useRef<() => void>(undefined)
  useEffect(() => {
    const el = ref.current
    if (turn || !el) return
    const stills = pageStills()
    let near = false
    let withdraw: (() => void) | undefined
    settle.current = () => {
      if (near && !heldNow.current) withdraw ??= stills.request(() => setTurn(true))
      else {
        withdraw?.()
        withdraw = undefined
      }
    }
    const stopWatching = watchOnScreen(
      el,
      (onScreen) => {
        near = onScreen
        settle.current?.()
      },
      AHEAD_MARGIN,
    )
    return () => {
      stopWatching()
      withdraw?.()
      settle.current = undefined
    }
  }, [ref, turn])
  useEffect(() => {
    heldNow.current = held
    settle.current?.()
  }, [held])
  return turn
}

/** Runs `run` in a turn of its own once the page's stills asked for so far are drawn; answers its cancel. */
export function afterStills(run: () => void): () => void {
  return pageStills().afterStills(run)
}

function pageStills() {
  // Turns are tasks, not animation frames: on a busy machine frames come seldom while the page
  // fills, and stills paced by them would wait long after the page is free to draw them.
  queue ??= createStillQueue(STILLS_PER_TURN, (run) => setTimeout(run, 0))
  return queue
}
