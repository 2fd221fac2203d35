import { round } from '@/model/math'
import type { BackgroundSegment, LottieLayer, ShapeMode, TransitionDirection, TransitionLayer } from '@/model/project'
import type { EditRange } from '@/model/editRanges'

/** The source choice that stands for an imported file or a typed address. */
export const LOTTIE_CUSTOM_OPTION = '__custom__'

export interface BuiltInLottie {
  name: string
  src: string
}

export function lottieSourceValue(layer: Pick<LottieLayer, 'src' | 'animationData'>, builtIns: readonly BuiltInLottie[]): string {
  if (layer.animationData !== undefined) return LOTTIE_CUSTOM_OPTION
  return builtIns.some((b) => b.src === layer.src) ? layer.src : LOTTIE_CUSTOM_OPTION
}

/** Choosing a built-in replaces any imported file; the custom choice itself changes nothing. */
export function lottieSourcePatch(value: string, builtIns: readonly BuiltInLottie[]): Partial<LottieLayer> | undefined {
  const builtIn = builtIns.find((b) => b.src === value)
  if (value === LOTTIE_CUSTOM_OPTION || !builtIn) return undefined
  return { src: builtIn.src, name: builtIn.name, animationData: undefined }
}

/** "Magnify" is listed but not drawn yet; a stored magnify shows the plain shape's controls. */
export type OfferedShapeMode = ShapeMode | 'magnify'

export function transitionDirectionPatch(direction: TransitionDirection): Pick<TransitionLayer, 'direction' | 'name' | 'easing'> {
  return direction === 'in' ? { direction, name: 'Fade in', easing: 'easeOut' } : { direction, name: 'Fade out', easing: 'easeIn' }
}

/** A fade runs from 4 frames to three seconds (at least 6 frames). */
export function transitionDurationRange(fps: number): EditRange {
  return { min: 4, max: Math.max(6, fps * 3) }
}

export const transitionDuration = (frames: number) => Math.max(4, round(frames))

/** The segment's slider ranges inside a project of `projectLength` frames; a stored value past them stays reachable. */
export function backgroundSegmentRanges(
  g: Pick<BackgroundSegment, 'startFrame' | 'durationInFrames' | 'rampInFrames' | 'rampOutFrames'>,
  projectLength: number,
): { start: EditRange; length: EditRange; ramp: EditRange } {
  return {
    start: { min: 0, max: Math.max(g.startFrame, Math.max(0, projectLength - g.durationInFrames)) },
    length: {
      min: Math.max(8, g.rampInFrames + g.rampOutFrames + 1),
      max: Math.max(g.durationInFrames, Math.max(1, projectLength - g.startFrame)),
    },
    ramp: { min: 0, max: Math.floor(g.durationInFrames / 2) },
  }
}
