import type { BlurLayer, ShapeLayer } from '@/model/project'
import { EDIT_RANGES } from '@/model/editRanges'
import { round } from '@/model/math'
import { SliderField } from '@/ui'
import { degText, pxText } from '../format'

const B = EDIT_RANGES.shape

type Box = Pick<ShapeLayer, 'width' | 'height' | 'rotation'>

/** "Width", "Height" and "Rotation" of a box-shaped layer. */
export function SizeFields({ layer, onPatch, children }: { layer: Box; onPatch(patch: Partial<Box>): void; children?: React.ReactNode }) {
  return (
    <>
      <SliderField label="Width" value={layer.width} min={B.width.min} max={B.width.max} step={1} display={pxText(layer.width)} onChange={(v) => onPatch({ width: round(v) })} />
      <SliderField label="Height" value={layer.height} min={B.height.min} max={B.height.max} step={1} display={pxText(layer.height)} onChange={(v) => onPatch({ height: round(v) })} />
      {children}
      <SliderField label="Rotation" value={layer.rotation} min={B.rotation.min} max={B.rotation.max} step={1} display={degText(layer.rotation)} onChange={(v) => onPatch({ rotation: round(v) })} />
    </>
  )
}

/** Corner radius up to half the longer side; an ellipse has no corners to show. */
export function CornerRadiusField({ layer, ellipse = false, onPatch }: { layer: Pick<BlurLayer, 'width' | 'height' | 'borderRadius'>; ellipse?: boolean; onPatch(patch: { borderRadius: number }): void }) {
  return (
    <SliderField
      label="Corner radius"
      value={layer.borderRadius}
      min={0}
      max={Math.max(layer.width, layer.height) / 2}
      step={1}
      display={ellipse ? 'Ellipse' : pxText(layer.borderRadius)}
      onChange={(v) => onPatch({ borderRadius: round(v) })}
    />
  )
}
