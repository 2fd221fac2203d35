import type { ReactNode } from 'react'
import type { LayerTransition } from '@/model/project'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '@/motion/runtime/context'
import { trackShiftAt } from './layerTracks'

/** Moves a layer's drawing along its property tracks. */
export function TrackedLayer({ transitions, children }: { transitions: readonly LayerTransition[]; children: ReactNode }) {
  const frame = useCurrentFrame()
  return <AbsoluteFill style={{ transform: `translateX(${trackShiftAt(transitions, frame)}px)` }}>{children}</AbsoluteFill>
}
