import type { BlurLayer, LottieLayer, ShapeLayer } from '@/model/project'
import { introOutroStyle } from '../introOutroStyle'
import { hexToRgba } from './hexToRgba'

/** Corner radius of a box: as asked, but never more than half its shorter side. */
export const boxRadius = (borderRadius: number, width: number, height: number) => Math.min(borderRadius, Math.min(width, height) / 2)

/** The CSS radius that rounds a box into a pill, whatever its size. */
export const PILL_RADIUS = 9999

const placement = (l: { x: number; y: number; rotation: number }, animTransform: string) =>
  `translate(${l.x}px, ${l.y}px) rotate(${l.rotation}deg) ${animTransform}`

export interface ShapeBox {
  /** Intro/outro opacity and filter of the full-size box around the shape. */
  opacity: number
  filter: string
  width: number
  height: number
  transform: string
  background: string
  border: string
  borderRadius: number
}

/** A plain shape at local frame `frame`. */
export function shapeBoxAt(layer: ShapeLayer, frame: number): ShapeBox {
  const anim = introOutroStyle(frame, layer.durationInFrames, layer.intro, layer.outro)
  return {
    opacity: anim.opacity,
    filter: anim.filter,
    width: layer.width,
    height: layer.height,
    transform: placement(layer, anim.transform),
    background: hexToRgba(layer.fillColor, layer.fillOpacity),
    border: layer.borderWidth > 0 ? `${layer.borderWidth}px solid ${layer.borderColor}` : 'none',
    borderRadius: layer.shape === 'ellipse' ? PILL_RADIUS : boxRadius(layer.borderRadius, layer.width, layer.height),
  }
}

export interface BlurBox {
  opacity: number
  width: number
  height: number
  transform: string
  backdropFilter: string
  borderRadius: number
}

/** A blur box at local frame `frame`; it has no filter of its own, only the backdrop blur. */
export function blurBoxAt(layer: BlurLayer, frame: number): BlurBox {
  const anim = introOutroStyle(frame, layer.durationInFrames, layer.intro, layer.outro)
  return {
    opacity: anim.opacity,
    width: layer.width,
    height: layer.height,
    transform: placement(layer, anim.transform),
    backdropFilter: `blur(${layer.blurRadius}px)`,
    borderRadius: boxRadius(layer.borderRadius, layer.width, layer.height),
  }
}

export interface LottieBox {
  opacity: number
  filter: string
  width: number
  height: number
  transform: string
}

/** The box a Lottie animation fills at local frame `frame`. */
export function lottieBoxAt(layer: LottieLayer, frame: number): LottieBox {
  const anim = introOutroStyle(frame, layer.durationInFrames, layer.intro, layer.outro)
  return { opacity: anim.opacity, filter: anim.filter, width: layer.width, height: layer.height, transform: placement(layer, anim.transform) }
}
