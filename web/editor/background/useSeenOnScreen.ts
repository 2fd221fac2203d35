import { useEffect, useState, type RefObject } from 'react'

// One observer for every card: a card's photo is requested the first time the card is on screen
// (the browser's own lazy loading starts far ahead of the viewport).
const callbacks = new WeakMap<Element, () => void>()
let observer: IntersectionObserver | null = null

function observe(el: Element, onSeen: () => void): () => void {
  observer ??= new IntersectionObserver((entries) => {
    for (const entry of entries) {
      if (!entry.isIntersecting) continue
      callbacks.get(entry.target)?.()
      callbacks.delete(entry.target)
      observer?.unobserve(entry.target)
    }
  })
  callbacks.set(el, onSeen)
  observer.observe(el)
  return () => {
    callbacks.delete(el)
    observer?.unobserve(el)
  }
}

/** True from the first time the element is on screen. */
export function useSeenOnScreen(ref: RefObject<Element | null>, enabled: boolean): boolean {
  const [seen, setSeen] = useState(false)
  useEffect(() => {
    if (!enabled || seen || !ref.current) return
    return observe(ref.current, () => setSeen(true))
  }, [ref, enabled, seen])
  return seen
}
