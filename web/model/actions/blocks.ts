import type { Layer, Project } from '../project'
import type { Block } from '../records'

/**
 * Appends layers copied in from a block (already retimed and given new ids), selects the
 * first, and lengthens the project to the end of the copies.
 */
export function appendBlockLayers(p: Project, copies: Layer[], now: number): Project {
  if (copies.length === 0) return p
  const end = Math.max(...copies.map((l) => l.startFrame + l.durationInFrames))
  return {
    ...p,
    layers: [...p.layers, ...copies],
    selectedLayerId: copies[0].id,
    durationInFrames: Math.max(p.durationInFrames, end),
    updatedAt: now,
  }
}

export interface BlockArgs {
  name: string
  tagline?: string
  accent?: string
  category?: string
  layerIds?: string[]
}

/**
 * A user block of the chosen layers (all of them when none are chosen), shifted to start at
 * frame 0 and no longer grouped under devices; null when no layer is chosen.
 */
export function blockFromLayers(p: Project, a: BlockArgs, id: string, now: number): Block | null {
  const chosen = a.layerIds?.length ? p.layers.filter((l) => a.layerIds!.includes(l.id)) : p.layers
  if (chosen.length === 0) return null
  const offset = Math.min(...chosen.map((l) => l.startFrame))
  const layers = (structuredClone(chosen) as Layer[]).map((l) => {
    delete l.parentLayerId
    return { ...l, startFrame: l.startFrame - offset }
  })
  const accent = a.accent ?? p.templateMeta?.accent
  return {
    id,
    name: a.name,
    ...(a.tagline !== undefined ? { tagline: a.tagline } : {}),
    ...(accent !== undefined ? { accent } : {}),
    ...(a.category !== undefined ? { category: a.category } : {}),
    fps: p.fps,
    resolution: p.resolution,
    durationInFrames: Math.max(1, ...layers.map((l) => l.startFrame + l.durationInFrames)),
    background: p.background,
    layers,
    tier: 'user',
    createdAt: now,
    updatedAt: now,
  }
}
