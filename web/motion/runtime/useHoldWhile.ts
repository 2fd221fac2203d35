import { useLayoutEffect } from 'react'
import { useMediaEnvironment } from './context'

/**
 * Holds the current frame while `busy` is true, e.g. while a view fetches the data it draws.
 * `what` names the wait in a timeout message.
 */
export function useHoldWhile(busy: boolean, what: string): void {
  const { holds } = useMediaEnvironment()
  useLayoutEffect(() => {
    if (!busy) return
    const id = holds.hold(what)
    return () => holds.release(id)
  }, [busy, what, holds])
}
