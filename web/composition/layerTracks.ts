import type { LayerTransition } from '@/model/project'
import { interpolate } from '@/motion/math/interpolate'
import { motionEasing } from './easingMaps'

/** Track properties that are drawn; any other property is carried along untouched. */
const DRAWN = new Set(['translateX'])

export const hasDrawnTrack = (transitions: readonly LayerTransition[] | undefined) => (transitions ?? []).some((t) => DRAWN.has(t.property))

/**
 * The horizontal shift (canvas pixels) the layer's "translateX" tracks give at a frame counted
 * from the layer's start. A track's frames are those of the block it was written in, starting
 * where the layer started there, so the track is read from the layer's own start and moves with
 * the layer; before and after its span it holds its end values.
 */
export function trackShiftAt(transitions: readonly LayerTransition[], frame: number): number {
  let x = 0
  for (const t of transitions) {
    if (t.property !== 'translateX') continue
    const length = Math.max(1, t.toFrame - t.fromFrame)
    x += interpolate(frame, [0, length], [t.fromValue, t.toValue], { easing: motionEasing(t.easing), extrapolateLeft: 'clamp', extrapolateRight: 'clamp' })
  }
  return x
}
