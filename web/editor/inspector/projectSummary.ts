import type { Project } from '@/model/project'

const pad2 = (n: number) => String(n).padStart(2, '0')

/** A length in frames as m:ss.hh (hundredths cut, not rounded). */
export function formatSummaryDuration(frames: number, fps: number): string {
  const s = fps > 0 ? frames / fps : 0
  const minutes = Math.floor(s / 60)
  const seconds = Math.floor(s - 60 * minutes)
  // the small epsilon keeps 10.5 − 10 = 0.4999… from showing .49
  const hundredths = Math.floor((s - Math.floor(s)) * 100 + 1e-9)
  return `${minutes}:${pad2(seconds)}.${pad2(hundredths)}`
}

export interface ProjectTip {
  text: string
  isDone(project: Project): boolean
}

export const PROJECT_TIPS: readonly ProjectTip[] = [
  {
    text: 'Add a screen recording or video of your app',
    isDone: (p) => p.layers.some((l) => l.type === 'video' || l.type === 'device'),
  },
  {
    text: 'Add a hook text in the first 2 seconds',
    isDone: (p) => p.layers.some((l) => l.type === 'text' && l.startFrame < p.fps * 2),
  },
  {
    text: 'Pick a background that fits the mood',
    isDone: (p) => p.backgroundSegments.length > 0 || p.background.kind !== 'solid',
  },
  {
    text: 'Add 1–2 camera moves to keep it dynamic',
    isDone: (p) => p.layers.some((l) => l.type === 'device' && l.cameraSegments.length > 0),
  },
]
