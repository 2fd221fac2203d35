type OnScreenChange = (onScreen: boolean) => void

// One observer per margin for every element on the page: hundreds of cards cost one observer, not
// hundreds.
const observers = new Map<string, { observer: IntersectionObserver; watchers: Map<Element, OnScreenChange> }>()

function observerFor(margin: string) {
  let entry = observers.get(margin)
  if (!entry) {
    const watchers = new Map<Element, OnScreenChange>()
    const observer = new IntersectionObserver(
      (changes) => {
        for (const change of changes) watchers.get(change.target)?.(change.isIntersecting)
      },
      { rootMargin: margin },
    )
    entry = { observer, watchers }
    observers.set(margin, entry)
  }
  return entry
}

/**
 * Tells `onChange` whether the element is on screen (or within `margin` of it): once soon after the
 * call, then on every change. Answers the function that stops watching.
 */
export function watchOnScreen(el: Element, onChange: OnScreenChange, margin = '0px'): () => void {
  const { observer, watchers } = observerFor(margin)
  watchers.set(el, onChange)
  observer.observe(el)
  return () => {
    if (watchers.get(el) !== onChange) return
    watchers.delete(el)
    observer.unobserve(el)
  }
}
