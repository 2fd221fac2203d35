// Page-side probes of library cards, passed to page.evaluate / waitForFunction (self-contained).

/** Whether every card preview on screen shows its still: drawn live, or its picture loaded. */
export function stillsOnScreenDrawn(): boolean {
  const onScreen = (el: Element) => {
    const r = el.getBoundingClientRect()
    return r.width > 0 && r.bottom > 0 && r.top < innerHeight && r.right > 0 && r.left < innerWidth
  }
  const shown = (still: Element | null) => still !== null && (!(still instanceof HTMLImageElement) || (still.complete && still.naturalWidth > 0))
  return [...document.querySelectorAll('[data-template-preview]')].filter(onScreen).every((el) => shown(el.querySelector('[data-preview-still]')))
}

/** Starts recording the page's long tasks; `longestTask()` answers the longest since, in ms. */
export function watchLongTasks(): void {
  const w = window as unknown as { longestTaskMs: number }
  w.longestTaskMs = 0
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) w.longestTaskMs = Math.max(w.longestTaskMs, entry.duration)
  }).observe({ type: 'longtask' })
}

export function longestTask(): number {
  const w = window as unknown as { longestTaskMs: number }
  const longest = w.longestTaskMs
  w.longestTaskMs = 0
  return longest
}

/**
 * When the page's list read ran, in ms after `start`: from the first native call to the last
 * project file read. The resource entries must have been cleared at `start`.
 */
export function pageListRead(start: number): { from: number; to: number } {
  const calls = (performance.getEntriesByType('resource') as PerformanceResourceTiming[]).filter((e) => e.name.includes('/ipc/'))
  const reads = calls.filter((e) => decodeURIComponent(e.name).includes('read_text_file'))
  return { from: Math.min(...calls.map((e) => e.startTime)) - start, to: Math.max(...reads.map((e) => e.responseEnd)) - start }
}
