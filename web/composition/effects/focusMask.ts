import { clamp } from '@/model/math'
import type { ShapeLayer } from '@/model/project'
import { PILL_RADIUS } from './boxes'

export interface FocusOutline {
  left: number
  top: number
  width: number
  height: number
  border: string
  borderRadius: number
  transform: string
}

export interface FocusGeometry {
  darken: number
  blur: number
  /** The dim layer's mask: the frame with the shape cut out, as a data URL of an SVG picture. */
  maskUrl: string
  outline: FocusOutline | null
}

const num = (n: number) => (Number.isFinite(n) ? String(n) : '0')

/** The focus mode of `layer` in a composition of `width` × `height`: a dimmed frame with a hole. */
export function focusGeometry(layer: ShapeLayer, width: number, height: number): FocusGeometry {
  const darken = clamp(layer.focusDarken ?? 0.5, 0, 1)
  const blur = Math.max(0, layer.focusBlur ?? 0)
  const cx = width / 2 + layer.x
  const cy = height / 2 + layer.y
  const hw = layer.width / 2
  const hh = layer.height / 2
  const radius = layer.shape === 'ellipse' ? Math.min(hw, hh) : Math.min(layer.borderRadius, Math.min(hw, hh))
  const rotate = `rotate(${num(layer.rotation)} ${num(cx)} ${num(cy)})`
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${num(width)}" height="${num(height)}" viewBox="0 0 ${num(width)} ${num(height)}" preserveAspectRatio="none">` +
    `<defs><mask id="hole" maskUnits="userSpaceOnUse" x="0" y="0" width="${num(width)}" height="${num(height)}">` +
    `<rect width="${num(width)}" height="${num(height)}" fill="white"/>` +
    `<rect x="${num(cx - hw)}" y="${num(cy - hh)}" width="${num(Math.max(0, layer.width))}" height="${num(Math.max(0, layer.height))}" rx="${num(Math.max(0, radius))}" ry="${num(Math.max(0, radius))}" transform="${rotate}" fill="black"/>` +
    `</mask></defs><rect width="${num(width)}" height="${num(height)}" fill="black" mask="url(#hole)"/></svg>`
  const bw = layer.borderWidth
  const outline =
    bw > 0
      ? {
          left: cx - hw - bw,
          top: cy - hh - bw,
          width: layer.width + 2 * bw,
          height: layer.height + 2 * bw,
          border: `${bw}px solid ${layer.borderColor}`,
          borderRadius: layer.shape === 'ellipse' ? PILL_RADIUS : radius + bw,
          transform: `rotate(${layer.rotation}deg)`,
        }
      : null
  return { darken, blur, maskUrl: `data:image/svg+xml;utf8,${encodeURIComponent(svg)}`, outline }
}
