import { describe, expect, it } from 'vitest'
import { clamp, round } from './math'

describe('round', () => {
  it.each([
    [16.5, 17],
    [-2.5, -2],
    [-2.6, -3],
    [0.49999999999999994, 0],
    [10.5, 11],
    [3, 3],
    [-0.4, 0],
  ])('round(%d) = %d', (x, expected) => {
    expect(round(x)).toBe(expected)
  })
})

describe('clamp', () => {
  it.each([
    [5, 0, 10, 5],
    [-1, 0, 10, 0],
    [11, 0, 10, 10],
    // crossed bounds (an empty range) still give a defined value: the lower bound
    [5, 8, 2, 8],
    [0, 8, 2, 8],
  ])('clamp(%d, %d, %d) = %d', (x, min, max, expected) => {
    expect(clamp(x, min, max)).toBe(expected)
  })
})
