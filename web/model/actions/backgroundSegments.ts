import type { Background, BackgroundSegment, Project } from '../project'
import { round } from '../math'
import { fpsOf, placeStart, sortByStart } from './common'

/** A background change of round(fps × 2) frames at round(frame), kept inside the project. */
export function addBackgroundSegment(
  p: Project,
  a: { id: string; background: Background; frame: number; label?: string },
  now: number,
): Project {
  const length = round(fpsOf(p) * 2)
  const segment: BackgroundSegment = {
    id: a.id,
    startFrame: placeStart(a.frame, length, p.durationInFrames),
    durationInFrames: length,
    background: a.background,
    rampInFrames: 0,
    rampOutFrames: 0,
    easing: 'easeInOut',
    ...(a.label !== undefined ? { label: a.label } : {}),
  }
  return { ...p, backgroundSegments: sortByStart([...p.backgroundSegments, segment]), updatedAt: now }
}

export function updateBackgroundSegment(p: Project, id: string, patch: Partial<BackgroundSegment>, now: number): Project {
  if (!p.backgroundSegments.some((s) => s.id === id)) return p
  const merged = p.backgroundSegments.map((s) => (s.id === id ? { ...s, ...patch } : s))
  return { ...p, backgroundSegments: sortByStart(merged), updatedAt: now }
}

export function removeBackgroundSegment(p: Project, id: string, now: number): Project {
  if (!p.backgroundSegments.some((s) => s.id === id)) return p
  return { ...p, backgroundSegments: p.backgroundSegments.filter((s) => s.id !== id), updatedAt: now }
}
