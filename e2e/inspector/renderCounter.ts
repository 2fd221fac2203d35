// Counts how often chosen React components render, from outside the app: a stand-in for the
// developer-tools hook sees every commit, and a component instance counts as rendered when its
// props or hook state changed identity since the last commit.
import type { Page } from 'playwright-core'

/** Installs the hook before the app's scripts run. */
export async function installRenderCounter(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const w = window as any
    w.__renderCounts = {} as Record<string, number>
    w.__tracked = new Map<unknown, string>()
    const seen = new WeakMap<object, { props: unknown; state: unknown }>()
    const roots = new Set<any>()
    /** Walks a committed tree; with `count` off it only notes where each tracked instance stands. */
    w.__walkRoots = (count: boolean, only?: any) => {
      for (const root of only ? [only] : roots) {
        const stack = [root.current]
        while (stack.length) {
          const fiber = stack.pop()
          if (fiber.sibling) stack.push(fiber.sibling)
          if (fiber.child) stack.push(fiber.child)
          const name = w.__tracked.get(fiber.type)
          if (!name) continue
          const before = seen.get(fiber) ?? (fiber.alternate ? seen.get(fiber.alternate) : undefined)
          const now = { props: fiber.memoizedProps, state: fiber.memoizedState }
          if (count && before && (before.props !== now.props || before.state !== now.state)) w.__renderCounts[name] = (w.__renderCounts[name] ?? 0) + 1
          seen.set(fiber, now)
          if (fiber.alternate) seen.set(fiber.alternate, now)
        }
      }
    }
    w.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
      renderers: new Map(),
      supportsFiber: true,
      inject(renderer: unknown) {
        const id = this.renderers.size + 1
        this.renderers.set(id, renderer)
        return id
      },
      checkDCE() {},
      onScheduleFiberRoot() {},
      onCommitFiberUnmount() {},
      onPostCommitFiberRoot() {},
      onCommitFiberRoot(_id: number, root: any) {
        roots.add(root)
        if (w.__tracked.size > 0) w.__walkRoots(true, root)
      },
    }
  })
}

/**
 * Tracks, under `name`, the component that draws the first element matching `selector` (its nearest
 * component ancestor), and every other instance of it. Counts start at zero.
 */
export async function trackComponentOf(page: Page, selector: string, name: string): Promise<void> {
  await page.locator(selector).first().waitFor()
  await page.evaluate(
    ([sel, label]) => {
      const w = window as any
      const el = document.querySelector(sel)!
      const key = Object.keys(el).find((k) => k.startsWith('__reactFiber$'))!
      let fiber = (el as any)[key]
      // function, forward-ref and memo components
      while (fiber && ![0, 11, 14, 15].includes(fiber.tag)) fiber = fiber.return
      if (!fiber) throw new Error(`no component draws ${sel}`)
      w.__tracked.set(fiber.type, label)
      w.__renderCounts[label] = 0
      w.__walkRoots(false)
    },
    [selector, name] as const,
  )
}

export async function resetRenderCounts(page: Page): Promise<void> {
  await page.evaluate(() => {
    const counts = (window as any).__renderCounts as Record<string, number>
    for (const k of Object.keys(counts)) counts[k] = 0
  })
}

export const renderCounts = (page: Page): Promise<Record<string, number>> => page.evaluate(() => ({ ...(window as any).__renderCounts }))
