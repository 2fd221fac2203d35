import { describe, expect, it } from 'vitest'
import { transportLayout } from './transportLayout'

const SHORT = '0:01.50 / 0:10.00 · 60fps'
const LONG = '12:01.50 / 59:10.00 · 120fps'

describe('transportLayout', () => {
  it.each([
    [0, SHORT, 'full'], // not laid out yet
    [384, SHORT, 'compact'], // the middle column at the window's minimum size
    [600, SHORT, 'compact'],
    [610, SHORT, 'full'],
    [610, LONG, 'compact'], // a longer read-out needs more room
    [1200, LONG, 'full'],
  ] as const)('a %i px bar with "%s" is %s', (width, readout, layout) => {
    expect(transportLayout(width, readout)).toBe(layout)
  })
})
