// Cost of an edit and of the undo history on a large project: `updateLayer` latency on a
// 500-layer project, and the heap kept by 100 undo steps compared with one full copy.
import { afterAll, bench, describe } from 'vitest'
import type { Project } from '../web/model/project'
import { createProject } from '../web/model/project'
import * as A from '../web/model/actions'
import { createProjectStore } from '../web/store/useProjectStore'

const LAYERS = 500
const STEPS = 100

function bigProject(): Project {
  let p = createProject('bench')
  for (let i = 0; i < LAYERS; i++) {
    const id = `l${i}`
    p = i % 2 ? A.addTextLayer(p, { id, text: `Title ${i}` }, 0) : A.addShapeLayer(p, { id }, 0)
  }
  return p
}

const gc = (globalThis as { gc?: () => void }).gc
const heap = () => {
  gc?.()
  gc?.()
  return process.memoryUsage().heapUsed
}

/** Distinct objects reachable from all `roots` together. */
function distinctObjects(roots: unknown[]): number {
  const seen = new Set<object>()
  const stack = [...roots]
  while (stack.length) {
    const v = stack.pop()
    if (v && typeof v === 'object' && !seen.has(v)) {
      seen.add(v)
      stack.push(...Object.values(v))
    }
  }
  return seen.size
}

/** A store whose every edit is a separate undo step (the clock moves a second per edit). */
function storeWith(project: Project) {
  let clock = 1_000_000
  const store = createProjectStore({ save: async () => {}, now: () => (clock += 1000) })
  store.getState().setProject(project)
  return store
}

const base = bigProject()
const heapBefore = heap()
const store = storeWith(base)
for (let i = 0; i < STEPS; i++) store.getState().updateLayer(`l${(i * 7) % LAYERS}`, { startFrame: i + 1 })
const history = store.getState().past
const heapWithHistory = heap()
const oneCopy = (() => {
  const before = heap()
  const copy = structuredClone(base)
  const size = heap() - before
  void copy.layers.length
  return size
})()

afterAll(() => {
  const objectsOne = distinctObjects([base])
  const objectsAll = distinctObjects([...history, store.getState().project])
  const growth = heapWithHistory - heapBefore
  console.log(`undo steps kept: ${history.length}`)
  console.log(`objects: one project ${objectsOne}, ${STEPS + 1} projects together ${objectsAll} ` +
    `(${(objectsAll / objectsOne).toFixed(2)}× one project; ${STEPS + 1}× if nothing were shared)`)
  if (gc) {
    console.log(`heap: one deep copy ${(oneCopy / 1024).toFixed(0)} KiB, ${STEPS} steps of history ` +
      `${(growth / 1024).toFixed(0)} KiB (${(growth / oneCopy).toFixed(2)} copies)`)
  } else {
    console.log('heap: run with NODE_OPTIONS=--expose-gc for heap figures')
  }
})

describe(`updateLayer on a ${LAYERS}-layer project`, () => {
  const timed = storeWith(bigProject())
  let i = 0
  bench('store action with history and autosave observers', () => {
    timed.getState().updateLayer(`l${i++ % LAYERS}`, { startFrame: i % 300 })
  })
  let p = bigProject()
  let j = 0
  bench('pure reducer alone', () => {
    p = A.updateLayer(p, `l${j++ % LAYERS}`, { startFrame: j % 300 }, j)
  })
  bench('deep copy of the project (what a copying history would pay)', () => {
    structuredClone(p)
  })
})
