import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '@/motion/runtime/context'
import type { BlurLayer } from '@/model/project'
import { blurBoxAt } from '../effects/boxes'

export interface BlurLayerViewProps {
  layer: BlurLayer
}

/**
 * A box that frosts what was drawn before it; it has no fill of its own. The fade sits on the box
 * itself: a translucent parent would cut the box off from the picture behind it.
 */
export function BlurLayerView({ layer }: BlurLayerViewProps) {
  const box = blurBoxAt(layer, useCurrentFrame())
  return (
    <AbsoluteFill style={{ alignItems: 'center', justifyContent: 'center' }}>
      <div
        style={{
          flex: 'none',
          opacity: box.opacity,
          width: box.width,
          height: box.height,
          transform: box.transform,
          backdropFilter: box.backdropFilter,
          WebkitBackdropFilter: box.backdropFilter,
          borderRadius: box.borderRadius,
          boxShadow: 'inset 0 0 0 1px rgba(255,255,255,0.06)',
        }}
      />
    </AbsoluteFill>
  )
}
