/**
 * Undo history of whole projects. Every store action replaces the project with a new object
 * and shares what it did not change, so an old project kept here stays as it was and a step
 * costs one reference.
 */
export const HISTORY_LIMIT = 100
export const HISTORY_MERGE_MS = 450

/** The project keys whose change makes an undo step; selection, layout, name and flags do not. */
export const COUNTED_KEYS = ['layers', 'background', 'backgroundSegments', 'durationInFrames', 'fps', 'resolution'] as const

type Counted = { [K in (typeof COUNTED_KEYS)[number]]?: unknown }

export interface HistoryStacks<P> {
  /** Undo steps, oldest first. */
  past: P[]
  /** Redo steps, next first. */
  future: P[]
}

export const countsForHistory = (prev: Counted, next: Counted) => COUNTED_KEYS.some((k) => prev[k] !== next[k])

/**
 * Records the change from `prev` to `next` made at `now`. A counted change more than
 * HISTORY_MERGE_MS after the last counted one opens a step holding `prev` and clears the redo
 * steps; closer changes join the open step. Returns the new stacks (the same object when
 * nothing was recorded) and the new time of the last counted change.
 */
export function recordChange<P extends Counted>(
  stacks: HistoryStacks<P>,
  prev: P,
  next: P,
  now: number,
  lastCountedAt: number,
): { stacks: HistoryStacks<P>; lastCountedAt: number } {
  if (prev === next || !countsForHistory(prev, next)) return { stacks, lastCountedAt }
  if (now - lastCountedAt <= HISTORY_MERGE_MS) return { stacks, lastCountedAt: now }
  return { stacks: { past: [...stacks.past, prev].slice(-HISTORY_LIMIT), future: [] }, lastCountedAt: now }
}

/** The project to show after undo, with the new stacks; null when there is nothing to undo. */
export function undoStep<P>(current: P, stacks: HistoryStacks<P>): ({ project: P } & HistoryStacks<P>) | null {
  if (stacks.past.length === 0) return null
  return {
    project: stacks.past[stacks.past.length - 1],
    past: stacks.past.slice(0, -1),
    future: [current, ...stacks.future].slice(0, HISTORY_LIMIT),
  }
}

/** The project to show after redo, with the new stacks; null when there is nothing to redo. */
export function redoStep<P>(current: P, stacks: HistoryStacks<P>): ({ project: P } & HistoryStacks<P>) | null {
  if (stacks.future.length === 0) return null
  return {
    project: stacks.future[0],
    past: [...stacks.past, current].slice(-HISTORY_LIMIT),
    future: stacks.future.slice(1),
  }
}
