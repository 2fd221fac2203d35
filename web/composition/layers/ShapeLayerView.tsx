import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '@/motion/runtime/context'
import type { ShapeLayer } from '@/model/project'
import { shapeBoxAt } from '../effects/boxes'
import { FocusMask } from '../effects/FocusMask'
import { introOutroStyle } from '../introOutroStyle'

export interface ShapeLayerViewProps {
  layer: ShapeLayer
}

/** A filled rectangle or ellipse; in focus mode, the darkened frame around it instead. */
export function ShapeLayerView({ layer }: ShapeLayerViewProps) {
  const frame = useCurrentFrame()
  if (layer.mode === 'focus') {
    const { opacity } = introOutroStyle(frame, layer.durationInFrames, layer.intro, layer.outro)
    return <FocusMask layer={layer} opacity={opacity} />
  }
  const box = shapeBoxAt(layer, frame)
  return (
    <AbsoluteFill style={{ alignItems: 'center', justifyContent: 'center', opacity: box.opacity, filter: box.filter }}>
      <div
        style={{
          flex: 'none',
          boxSizing: 'border-box',
          width: box.width,
          height: box.height,
          transform: box.transform,
          background: box.background,
          border: box.border,
          borderRadius: box.borderRadius,
        }}
      />
    </AbsoluteFill>
  )
}
