import { describe, expect, it } from 'vitest'
import { createStillQueue } from './stillQueue'

/** A queue whose frames are run by hand; `drawn` lists what drew, in order. */
function manualQueue(perFrame: number) {
  const frames: (() => void)[] = []
  const queue = createStillQueue(perFrame, (run) => frames.push(run))
  const drawn: string[] = []
  const ask = (name: string) => queue.request(() => drawn.push(name))
  const frame = () => frames.shift()?.()
  return { queue, drawn, ask, frame, pendingFrames: () => frames.length }
}

describe('createStillQueue', () => {
  it('draws a few per frame, in the order asked, and stops asking for frames once empty', () => {
    const q = manualQueue(2)
    for (const name of ['a', 'b', 'c', 'd', 'e']) q.ask(name)
    expect(q.pendingFrames()).toBe(1)
    q.frame()
    expect(q.drawn).toEqual(['a', 'b'])
    q.frame()
    q.frame()
    expect(q.drawn).toEqual(['a', 'b', 'c', 'd', 'e'])
    expect(q.pendingFrames()).toBe(0)
  })

  it('skips a withdrawn request without spending a turn on it', () => {
    const q = manualQueue(2)
    q.ask('a')
    const withdrawB = q.ask('b')
    q.ask('c')
    withdrawB()
    q.frame()
    expect(q.drawn).toEqual(['a', 'c'])
    // withdrawing after the draw changes nothing
    withdrawB()
    expect(q.pendingFrames()).toBe(0)
  })

  it('leaves a request made while drawing, or withdrawn by an earlier draw, to its own frame', () => {
    const frames: (() => void)[] = []
    const queue = createStillQueue(3, (run) => frames.push(run))
    const drawn: string[] = []
    let withdrawC = () => {}
    queue.request(() => {
      drawn.push('a')
      queue.request(() => drawn.push('late'))
      withdrawC()
    })
    queue.request(() => drawn.push('b'))
    withdrawC = queue.request(() => drawn.push('c'))
    frames.shift()!()
    expect(drawn).toEqual(['a', 'b'])
    frames.shift()!()
    expect(drawn).toEqual(['a', 'b', 'late'])
  })

  it('keeps two requests of one function apart', () => {
    const q = manualQueue(1)
    let count = 0
    const draw = () => count++
    q.queue.request(draw)
    const second = q.queue.request(draw)
    second()
    q.frame()
    q.frame()
    expect(count).toBe(1)
  })

  it('runs later work one piece per turn once no still waits, letting a still asked for meanwhile go first', () => {
    const q = manualQueue(2)
    const later = (name: string) => q.queue.afterStills(() => q.drawn.push(name))
    later('mount 1')
    later('mount 2')
    q.ask('a')
    q.frame()
    expect(q.drawn).toEqual(['a'])
    q.frame()
    expect(q.drawn).toEqual(['a', 'mount 1'])
    q.ask('b')
    q.frame()
    q.frame()
    expect(q.drawn).toEqual(['a', 'mount 1', 'b', 'mount 2'])
    expect(q.pendingFrames()).toBe(0)
  })

  it('spends a turn on nothing once everything asked for it was withdrawn', () => {
    const q = manualQueue(2)
    const cancel = q.queue.afterStills(() => q.drawn.push('mount'))
    const withdraw = q.ask('a')
    cancel()
    withdraw()
    q.frame()
    expect(q.drawn).toEqual([])
    expect(q.pendingFrames()).toBe(0)
  })
})
