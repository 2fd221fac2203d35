// Which composition frame the page has committed, for counting painted frames while a player plays.
// Installed before the application (page.addInitScript) as the developer tools' hook, which React
// reports every commit to: it finds the player's composition root once (the fiber whose props carry
// `frame`, `mode` and `holds`) and after each commit publishes the later frame of its two copies
// (the committed one and the one before it), which is the shown one while the player plays forward.

declare global {
  interface Window {
    /** The composition frame of the last commit; undefined until a player is mounted. */
    __shownFrame?: number
  }
}

/** Runs in the page before the application; serialised, so it is self-contained. */
export function installFrameWatch() {
  type Fiber = { child: Fiber | null; sibling: Fiber | null; alternate: Fiber | null; memoizedProps: Record<string, unknown> | null }
  const isComposition = (f: Fiber) => {
    const p = f.memoizedProps
    return !!p && typeof p.frame === 'number' && p.mode === 'preview' && 'holds' in p
  }
  const find = (f: Fiber | null): Fiber | null => {
    for (; f; f = f.sibling) {
      if (isComposition(f)) return f
      const inside = find(f.child)
      if (inside) return inside
    }
    return null
  }
  let found: Fiber | null = null
  ;(window as unknown as Record<string, unknown>).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    onCommitFiberRoot: (_id: number, root: { current: Fiber }) => {
      if (!found) found = find(root.current)
      if (!found) return
      const frames = [found, found.alternate].map((f) => (f?.memoizedProps?.frame as number | undefined) ?? -1)
      window.__shownFrame = Math.max(...frames)
    },
    onPostCommitFiberRoot: () => {},
    onCommitFiberUnmount: () => {},
  }
}
