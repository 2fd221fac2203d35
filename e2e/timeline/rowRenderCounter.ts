// Counts, per timeline layer row, per layers-panel tree row and per layer drawn in the preview, the
// React commits in which the row or layer or anything inside it rendered; and per panel of the
// workspace (inspector, layers panel, timeline), the commits in which any component inside it
// rendered, apart from the ones that show the frame (playhead, time read-outs), counted as "frame".
// It stands in for the developer tools' hook, which React reports every commit to (production
// builds included), and compares each fiber with its alternate the way those tools do.

declare global {
  interface Window {
    /** Timeline rows (`data-layer-row`). */
    __rowRenders: Record<string, number>
    /** Layers-panel tree rows (`data-tree-row`). */
    __treeRowRenders: Record<string, number>
    /** Layers drawn in the preview, by name (the sequence wrapping each, `data-sequence`). */
    __previewLayerRenders: Record<string, number>
    /** Panels by their label ("Inspector", "Layers panel", "Timeline"), and "frame" for the frame's displays. */
    __panelRenders: Record<string, number>
  }
}

/** Runs in the page before the application (page.addInitScript); serialised, so it is self-contained. */
export function installRowRenderCounter() {
  const PERFORMED_WORK = 1
  // function, class, forwardRef, memo and simple memo components
  const COMPONENT_TAGS = new Set([0, 1, 11, 14, 15])
  type Fiber = { tag: number; type: unknown; flags: number; child: Fiber | null; sibling: Fiber | null; return: Fiber | null; alternate: Fiber | null; memoizedProps: Record<string, unknown> | null }
  const rowIdOf = (fiber: Fiber, attribute: string): string | null => {
    const own = fiber.child?.memoizedProps?.[attribute]
    if (typeof own === 'string') return own
    for (let f: Fiber | null = fiber; f; f = f.return) {
      const id = typeof f.type === 'string' ? f.memoizedProps?.[attribute] : undefined
      if (typeof id === 'string') return id
    }
    return null
  }
  const PANELS = new Set(['Inspector', 'Layers panel', 'Timeline'])
  const FRAME_DISPLAYS = new Set(['playhead', 'timecode'])
  /** The panel a component draws in: its own first element's label, else the nearest labelled element above it. */
  const panelOf = (fiber: Fiber): string | null => {
    let own: Fiber | null = fiber.child
    while (own && typeof own.type !== 'string') own = own.child
    const props = own?.memoizedProps
    if (props && ('data-frame-readout' in props || FRAME_DISPLAYS.has(props['data-testid'] as string))) return 'frame'
    const label = props?.['aria-label']
    if (typeof label === 'string' && PANELS.has(label)) return label
    for (let f = fiber.return; f; f = f.return) {
      const above = typeof f.type === 'string' ? f.memoizedProps?.['aria-label'] : undefined
      if (typeof above === 'string' && PANELS.has(above)) return above
    }
    return null
  }
  type Rendered = { layer: Set<string>; tree: Set<string>; preview: Set<string>; panel: Set<string> }
  const visit = (next: Fiber, prev: Fiber | null, rendered: Rendered) => {
    if (COMPONENT_TAGS.has(next.tag) && (!prev || next.flags & PERFORMED_WORK)) {
      const layerRow = rowIdOf(next, 'data-layer-row')
      if (layerRow) rendered.layer.add(layerRow)
      const treeRow = rowIdOf(next, 'data-tree-row')
      if (treeRow) rendered.tree.add(treeRow)
      const previewLayer = rowIdOf(next, 'data-sequence')
      if (previewLayer) rendered.preview.add(previewLayer)
      const panel = panelOf(next)
      if (panel) rendered.panel.add(panel)
    }
    // an untouched subtree keeps the very same child fibers
    if (prev && next.child === prev.child) return
    for (let c = next.child; c; c = c.sibling) visit(c, c.alternate, rendered)
  }
  const tally = (counts: Record<string, number>, ids: Set<string>) => {
    for (const id of ids) counts[id] = (counts[id] ?? 0) + 1
  }
  window.__rowRenders = {}
  window.__treeRowRenders = {}
  window.__previewLayerRenders = {}
  window.__panelRenders = {}
  ;(window as unknown as Record<string, unknown>).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    onCommitFiberRoot: (_id: number, root: { current: Fiber }) => {
      const rendered: Rendered = { layer: new Set(), tree: new Set(), preview: new Set(), panel: new Set() }
      visit(root.current, root.current.alternate, rendered)
      tally(window.__rowRenders, rendered.layer)
      tally(window.__treeRowRenders, rendered.tree)
      tally(window.__previewLayerRenders, rendered.preview)
      tally(window.__panelRenders, rendered.panel)
    },
    onPostCommitFiberRoot: () => {},
    onCommitFiberUnmount: () => {},
  }
}
