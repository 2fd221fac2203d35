import { clamp } from '@/model/math'

/** The edge of its panel that a resize handle sits on. */
export type ResizeEdge = 'left' | 'right' | 'top' | 'bottom'

export const isHorizontalEdge = (edge: ResizeEdge) => edge === 'left' || edge === 'right'

/**
 * A panel's size after the pointer moved from `start` to `now` (x for left/right edges, y for
 * top/bottom): a handle on the left or top edge grows the panel when dragged towards that edge.
 */
export function resizedSize(edge: ResizeEdge, initial: number, start: number, now: number, min: number, max: number): number {
  const sign = edge === 'left' || edge === 'top' ? -1 : 1
  return clamp(initial + sign * (now - start), min, max)
}
