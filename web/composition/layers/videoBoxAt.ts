import type { CSSProperties } from 'react'
import type { VideoLayer } from '@/model/project'
import { introOutroStyle } from '../introOutroStyle'

type BoxedLayer = Pick<VideoLayer, 'x' | 'y' | 'scale' | 'opacity' | 'durationInFrames' | 'intro' | 'outro'>

const fill: CSSProperties = { position: 'absolute', inset: 0 }

/** The full-size box of a video or screen recording at local frame `frame`: placed, scaled, faded, animated. */
export function videoBoxAt(layer: BoxedLayer, frame: number): CSSProperties {
  const anim = introOutroStyle(frame, layer.durationInFrames, layer.intro, layer.outro)
  const opacity = (Number.isFinite(layer.opacity) ? layer.opacity : 1) * anim.opacity
  const scale = Number.isFinite(layer.scale) ? layer.scale : 1
  return {
    ...fill,
    opacity,
    transform: `translate(${layer.x || 0}px, ${layer.y || 0}px) scale(${scale}) ${anim.transform}`,
    transformOrigin: 'center center',
    filter: anim.filter,
  }
}

/** The box of a video on a device screen: only the intro and outro apply there. */
export function deviceVideoBoxAt(layer: BoxedLayer, frame: number): CSSProperties {
  const anim = introOutroStyle(frame, layer.durationInFrames, layer.intro, layer.outro)
  return { ...fill, opacity: anim.opacity, transform: anim.transform, filter: anim.filter, willChange: 'transform, opacity, filter' }
}

/** Media frames a video layer plays: from its trim point for the layer's length. */
export function videoMediaRange(layer: Pick<VideoLayer, 'trimStartFrame' | 'durationInFrames'>): { startFrom: number; endAt: number } {
  const startFrom = Math.max(0, layer.trimStartFrame || 0)
  return { startFrom, endAt: startFrom + layer.durationInFrames }
}

export const VIDEO_FILL: CSSProperties = { width: '100%', height: '100%', objectFit: 'cover', display: 'block' }
