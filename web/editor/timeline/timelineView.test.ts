import { describe, expect, it } from 'vitest'
import { sameRowProps } from './timelineView'

describe('sameRowProps', () => {
  const a = { id: 'a' }
  const b = { id: 'b' }
  it.each([
    ['the same values', { x: 1, items: [a, b] }, { x: 1, items: [a, b] }, true],
    ['a rebuilt list of the same items', { items: [a, b] }, { items: [a, b].slice() }, true],
    ['a list with one item replaced', { items: [a, b] }, { items: [a, { id: 'b' }] }, false],
    ['a list of another length', { items: [a] }, { items: [a, b] }, false],
    ['a changed number', { x: 1 }, { x: 2 }, false],
    ['null against a list', { items: null }, { items: [] }, false],
    ['a prop that went away', { x: 1, y: 2 } as object, { x: 1 } as object, false],
  ])('%s', (_, prev, next, same) => {
    expect(sameRowProps(prev, next)).toBe(same)
  })
})
