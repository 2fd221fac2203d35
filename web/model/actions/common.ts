import type { Layer, Project } from '../project'
import { round } from '../math'

/** Frame rate used for default lengths: the project's, or 30 when it has none. */
export const fpsOf = (p: Project) => p.fps || 30

export const findLayer = (p: Project, id: string) => p.layers.find((l) => l.id === id)

/**
 * Replaces one layer through `change`; the project itself is returned when the layer is
 * missing or `change` gives back the same layer, so callers can tell "nothing happened".
 */
export function mapLayer(p: Project, id: string, change: (layer: Layer) => Layer, now: number): Project {
  const index = p.layers.findIndex((l) => l.id === id)
  if (index < 0) return p
  const next = change(p.layers[index])
  if (next === p.layers[index]) return p
  const layers = p.layers.slice()
  layers[index] = next
  return { ...p, layers, updatedAt: now }
}

/** Appends a layer and selects it. */
export const appendLayer = (p: Project, layer: Layer, now: number): Project => ({
  ...p,
  layers: [...p.layers, layer],
  selectedLayerId: layer.id,
  updatedAt: now,
})

/** Sorts by `startFrame` without disturbing equal starts (a new array). */
export const sortByStart = <T extends { startFrame: number }>(list: T[]) => list.slice().sort((a, b) => a.startFrame - b.startFrame)

/** Start frame for an item of `length` asked at `frame`, kept inside [0, max(0, span − length)]. */
export const placeStart = (frame: number, length: number, span: number) =>
  Math.min(Math.max(0, round(frame)), Math.max(0, span - length))
