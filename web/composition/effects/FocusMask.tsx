import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useVideoConfig } from '@/motion/runtime/context'
import type { ShapeLayer } from '@/model/project'
import { focusGeometry } from './focusMask'

export interface FocusMaskProps {
  layer: ShapeLayer
  /** The layer's intro/outro opacity. */
  opacity: number
}

/**
 * Darkens (and optionally blurs) the whole frame except the shape, with the shape's outline. The
 * fade is set on each part: a translucent parent would cut the blur off from the picture behind.
 */
export function FocusMask({ layer, opacity }: FocusMaskProps) {
  const { width, height } = useVideoConfig()
  const g = focusGeometry(layer, width, height)
  const mask = `url("${g.maskUrl}")`
  const backdrop = g.blur > 0 ? `blur(${g.blur}px)` : undefined
  return (
    <AbsoluteFill style={{ pointerEvents: 'none' }}>
      <AbsoluteFill
        style={{
          opacity,
          background: `rgba(0,0,0,${g.darken})`,
          backdropFilter: backdrop,
          WebkitBackdropFilter: backdrop,
          maskImage: mask,
          WebkitMaskImage: mask,
          maskSize: '100% 100%',
          WebkitMaskSize: '100% 100%',
          maskRepeat: 'no-repeat',
          WebkitMaskRepeat: 'no-repeat',
        }}
      />
      {g.outline && (
        <div
          style={{
            position: 'absolute',
            opacity,
            boxSizing: 'border-box',
            left: g.outline.left,
            top: g.outline.top,
            width: g.outline.width,
            height: g.outline.height,
            border: g.outline.border,
            borderRadius: g.outline.borderRadius,
            transform: g.outline.transform,
          }}
        />
      )}
    </AbsoluteFill>
  )
}
