import type { AudioLayer } from '@/model/project'

type VolumeFields = Pick<AudioLayer, 'volume' | 'durationInFrames'> &
  Partial<Pick<AudioLayer, 'fadeInFrames' | 'fadeOutFrames' | 'trimStartFrame'>>

const nonNegative = (v: number | undefined) => (typeof v === 'number' && Number.isFinite(v) ? Math.max(0, v) : 0)

/** Gain of the layer's volume; above 1 is louder than the file. An unusable value is silent. */
export function layerVolume(layer: Pick<AudioLayer, 'volume'>): number {
  return nonNegative(layer.volume)
}

/** Volume of an audio layer at local frame `frame`: its own volume ramped up over the fade-in and down over the fade-out. */
export function audioVolumeAt(layer: VolumeFields, frame: number): number {
  const V = layerVolume(layer)
  const fadeIn = nonNegative(layer.fadeInFrames)
  const fadeOut = nonNegative(layer.fadeOutFrames)
  if (fadeIn === 0 && fadeOut === 0) return V
  const D = layer.durationInFrames
  let g = 1
  if (fadeIn > 0 && frame < fadeIn) g = Math.max(0, frame / fadeIn)
  if (fadeOut > 0 && frame > D - fadeOut) g = Math.min(g, Math.max(0, D - frame) / fadeOut)
  return V * g
}

/** Media frames an audio layer plays: from its trim point for the layer's length. */
export function audioMediaRange(layer: VolumeFields): { startFrom: number; endAt: number } {
  const startFrom = nonNegative(layer.trimStartFrame)
  return { startFrom, endAt: startFrom + layer.durationInFrames }
}

/**
 * How a volume is shared between the media element, which takes at most 1, and a gain stage
 * after it, which makes up the rest.
 */
export function splitVolume(volume: number): { element: number; gain: number } {
  const v = Number.isFinite(volume) ? Math.max(0, volume) : 0
  return v > 1 ? { element: 1, gain: v } : { element: v, gain: 1 }
}
