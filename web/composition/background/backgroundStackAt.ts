import type { Background, BackgroundSegment, Project } from '@/model/project'
import { clamp } from '@/model/math'
import { motionEasing } from '../easingMaps'

/** One background of the stack drawn at a frame; later entries are drawn over earlier ones. */
export interface BackgroundStackEntry {
  key: string
  background: Background
  opacity: number
}

export const BASE_BACKGROUND_KEY = '__bg_base__'

const endOf = (s: BackgroundSegment) => s.startFrame + s.durationInFrames
const easeOf = (s: BackgroundSegment) => {
  const curve = motionEasing(s.easing)
  return (p: number) => curve(clamp(p, 0, 1))
}

/**
 * How much of a segment that has been overtaken still shows at frame `frame`: fully until its
 * ramp-out begins (for ever after its end when it has none), fading over its ramp-out, then gone.
 */
function lingeringOpacity(s: BackgroundSegment, frame: number): number {
  const q = s.rampOutFrames
  if (!(q > 0)) return 1
  if (frame <= endOf(s) - q) return 1
  if (frame > endOf(s)) return 0
  return easeOf(s)((endOf(s) - frame) / q)
}

/**
 * The backgrounds to draw at project frame `frame`: the project background, then at most two
 * segments. A segment ramping in fades in over the segment that was still showing, which stays
 * at its own opacity beneath it, so the base never shows through the middle of a cross-fade.
 */
export function backgroundStackAt(frame: number, project: Pick<Project, 'background' | 'backgroundSegments'>): BackgroundStackEntry[] {
  const stack: BackgroundStackEntry[] = [{ key: BASE_BACKGROUND_KEY, background: project.background, opacity: 1 }]
  const sorted = [...(project.backgroundSegments ?? [])].sort((a, b) => a.startFrame - b.startFrame)
  let index = -1
  for (let i = 0; i < sorted.length && sorted[i].startFrame <= frame; i++) index = i
  if (index < 0) return stack

  const a = sorted[index]
  const entry = (s: BackgroundSegment, opacity: number) => ({ key: s.id, background: s.background, opacity })
  const s = frame - a.startFrame
  const r = a.rampInFrames
  const q = a.rampOutFrames
  const ease = easeOf(a)

  if (r > 0 && s < r) {
    const e = ease(s / r)
    const previous = sorted[index - 1]
    const under = previous ? lingeringOpacity(previous, frame) : 0
    if (previous && under > 0) stack.push(entry(previous, under))
    stack.push(entry(a, e))
  } else if (q > 0 && endOf(a) - q < frame && frame <= endOf(a)) {
    stack.push(entry(a, ease((endOf(a) - frame) / q)))
  } else if (frame > endOf(a)) {
    // a segment without a ramp-out stays until the next one starts
    if (!(q > 0)) stack.push(entry(a, 1))
  } else {
    stack.push(entry(a, 1))
  }
  return stack
}
