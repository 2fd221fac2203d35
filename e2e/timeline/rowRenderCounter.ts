// Counts, per timeline layer row, the React commits in which the row or anything inside it rendered.
// It stands in for the developer tools' hook, which React reports every commit to (production
// builds included), and compares each fiber with its alternate the way those tools do.

declare global {
  interface Window {
    __rowRenders: Record<string, number>
  }
}

/** Runs in the page before the application (page.addInitScript); serialised, so it is self-contained. */
export function installRowRenderCounter() {
  const PERFORMED_WORK = 1
  // function, class, forwardRef, memo and simple memo components
  const COMPONENT_TAGS = new Set([0, 1, 11, 14, 15])
  type Fiber = { tag: number; type: unknown; flags: number; child: Fiber | null; sibling: Fiber | null; return: Fiber | null; alternate: Fiber | null; memoizedProps: Record<string, unknown> | null }
  const rowIdOf = (fiber: Fiber): string | null => {
    const own = fiber.child?.memoizedProps?.['data-layer-row']
    if (typeof own === 'string') return own
    for (let f: Fiber | null = fiber; f; f = f.return) {
      const id = typeof f.type === 'string' ? f.memoizedProps?.['data-layer-row'] : undefined
      if (typeof id === 'string') return id
    }
    return null
  }
  const visit = (next: Fiber, prev: Fiber | null, rendered: Set<string>) => {
    if (COMPONENT_TAGS.has(next.tag) && (!prev || next.flags & PERFORMED_WORK)) {
      const id = rowIdOf(next)
      if (id) rendered.add(id)
    }
    // an untouched subtree keeps the very same child fibers
    if (prev && next.child === prev.child) return
    for (let c = next.child; c; c = c.sibling) visit(c, c.alternate, rendered)
  }
  window.__rowRenders = {}
  ;(window as unknown as Record<string, unknown>).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    onCommitFiberRoot: (_id: number, root: { current: Fiber }) => {
      const rendered = new Set<string>()
      visit(root.current, root.current.alternate, rendered)
      for (const id of rendered) window.__rowRenders[id] = (window.__rowRenders[id] ?? 0) + 1
    },
    onPostCommitFiberRoot: () => {},
    onCommitFiberUnmount: () => {},
  }
}
