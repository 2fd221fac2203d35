import { describe, expect, it } from 'vitest'
import { HISTORY_LIMIT, recordChange, redoStep, undoStep, type HistoryStacks } from './history'

type Doc = { layers: number[]; name: string; selectedLayerId: string | null }

/** Replays counted edits (a new `layers` array each) at the given times; returns the stacks. */
function replay(times: number[]) {
  let doc: Doc = { layers: [], name: 'p', selectedLayerId: null }
  let stacks: HistoryStacks<Doc> = { past: [], future: [] }
  let last = 0
  times.forEach((t, i) => {
    const next = { ...doc, layers: [...doc.layers, i] }
    ;({ stacks, lastCountedAt: last } = recordChange(stacks, doc, next, t, last))
    doc = next
  })
  return { stacks, doc }
}

const every = (n: number, gap: number, start = 10_000) => Array.from({ length: n }, (_, i) => start + i * gap)

describe('undo steps', () => {
  it.each([
    ['40 moves 16 ms apart', every(40, 16), 1],
    ['two edits 451 ms apart', [10_000, 10_451], 2],
    ['two edits exactly 450 ms apart', [10_000, 10_450], 1],
    ['101 separate edits keep the last 100', every(101, 1000), HISTORY_LIMIT],
  ])('%s → %i step(s)', (_, times, steps) => {
    expect(replay(times).stacks.past).toHaveLength(steps)
  })

  it('a burst undoes to the project as it was before the burst', () => {
    const { stacks } = replay(every(40, 16))
    expect(stacks.past[0].layers).toEqual([])
  })

  it('the oldest step is dropped beyond the limit', () => {
    const { stacks } = replay(every(101, 1000))
    expect(stacks.past[0].layers).toEqual([0])
  })

  it('selection and name changes do not count', () => {
    const doc: Doc = { layers: [], name: 'p', selectedLayerId: null }
    const stacks = { past: [], future: [] }
    const renamed = recordChange(stacks, doc, { ...doc, name: 'q', selectedLayerId: 'x' }, 10_000, 0)
    expect(renamed.stacks).toBe(stacks)
    expect(renamed.lastCountedAt).toBe(0)
  })

  it('undo and redo move one project between the stacks', () => {
    const { stacks, doc } = replay([10_000, 20_000])
    const undone = undoStep(doc, stacks)!
    expect(undone.project.layers).toEqual([0])
    expect(undone.future).toEqual([doc])
    const redone = redoStep(undone.project, undone)!
    expect(redone.project).toBe(doc)
    expect(redone.past).toEqual(stacks.past)
    expect(undoStep(doc, { past: [], future: [] })).toBeNull()
    expect(redoStep(doc, { past: [], future: [] })).toBeNull()
  })

  it('a new step after undo clears the redo steps', () => {
    const { stacks, doc } = replay([10_000, 20_000])
    const undone = undoStep(doc, stacks)!
    const edited = recordChange(undone, undone.project, { ...undone.project, layers: [9] }, 30_000, 0)
    expect(edited.stacks.future).toEqual([])
  })
})
