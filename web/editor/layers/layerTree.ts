import type { BackgroundSegment, CameraSegment, DeviceLayer, Layer, Project } from '@/model/project'
import { shownParents } from '@/model/layerParents'
import { BACKGROUND_SELECTION_ID } from '@/editor/session'

export type TreeRow =
  | { kind: 'background'; id: string; depth: 0; segmentCount: number; expandable: boolean }
  | { kind: 'bg-segment'; id: string; depth: 1; segment: BackgroundSegment }
  | { kind: 'layer'; id: string; depth: number; layer: Layer; expandable: boolean }
  | { kind: 'camera-segment'; id: string; depth: number; device: DeviceLayer; segment: CameraSegment }

export interface LayerForest {
  roots: Layer[]
  children: Map<string, Layer[]>
}

/** Roots and children in list order. */
export function layerForest(layers: readonly Layer[]): LayerForest {
  const parents = shownParents(layers)
  const roots: Layer[] = []
  const children = new Map<string, Layer[]>()
  for (const layer of layers) {
    const parent = parents.get(layer.id) ?? null
    if (parent === null) roots.push(layer)
    else children.set(parent, [...(children.get(parent) ?? []), layer])
  }
  return { roots, children }
}

/** What moving or trimming a layer on the timeline changes; the tree draws none of it. */
const TIMING_KEYS: ReadonlySet<string> = new Set(['startFrame', 'durationInFrames', 'trimStartFrame'])

function sameApartFromTiming(a: Layer, b: Layer): boolean {
  if (a === b) return true
  const keys = Object.keys(a) as (keyof Layer)[]
  return keys.length === Object.keys(b).length && keys.every((k) => TIMING_KEYS.has(k) || a[k] === b[k])
}

/** True when the two lists draw the same tree: the same layers in the same order, differing at most in timing. */
export function sameTreeLayers(prev: readonly Layer[], next: readonly Layer[]): boolean {
  return prev === next || (prev.length === next.length && prev.every((l, i) => sameApartFromTiming(l, next[i])))
}

/**
 * A store selection of the layers that hands back the list it gave last while only timing
 * changed since, so a bar dragged in the timeline does not rebuild the tree.
 */
export function treeLayersKeeper(): (layers: Layer[]) => Layer[] {
  let kept: Layer[] | null = null
  return (layers) => {
    if (kept === null || !sameTreeLayers(kept, layers)) kept = layers
    return kept
  }
}

const byStart = <T extends { startFrame: number }>(items: readonly T[]): T[] => [...items].sort((a, b) => a.startFrame - b.startFrame)

/** The panel's rows: the background first, then the root layers front-most first with their children. */
export function buildLayerTree(project: Pick<Project, 'layers' | 'backgroundSegments'>, isExpanded: (rowId: string) => boolean): TreeRow[] {
  const rows: TreeRow[] = []
  const segments = project.backgroundSegments
  rows.push({ kind: 'background', id: BACKGROUND_SELECTION_ID, depth: 0, segmentCount: segments.length, expandable: segments.length > 0 })
  if (segments.length > 0 && isExpanded(BACKGROUND_SELECTION_ID)) {
    for (const segment of byStart(segments)) rows.push({ kind: 'bg-segment', id: segment.id, depth: 1, segment })
  }
  const { roots, children } = layerForest(project.layers)
  const visit = (layer: Layer, depth: number) => {
    const kids = children.get(layer.id) ?? []
    const cameraSegments = layer.type === 'device' ? layer.cameraSegments : []
    const expandable = kids.length > 0 || cameraSegments.length > 0
    rows.push({ kind: 'layer', id: layer.id, depth, layer, expandable })
    if (!expandable || !isExpanded(layer.id)) return
    for (const kid of kids) visit(kid, depth + 1)
    if (layer.type === 'device') {
      for (const segment of byStart(cameraSegments)) rows.push({ kind: 'camera-segment', id: segment.id, depth: depth + 1, device: layer, segment })
    }
  }
  for (let i = roots.length - 1; i >= 0; i--) visit(roots[i], 0)
  return rows
}

/**
 * Where a dragged root row would land among the root layer rows (display order), given each row's
 * vertical span: the row containing the pointer, else the first row below it, else after the last.
 */
export function dropPosition(spans: readonly { top: number; bottom: number }[], pointerY: number): number {
  const inside = spans.findIndex((s) => pointerY >= s.top && pointerY < s.bottom)
  if (inside >= 0) return inside
  const below = spans.findIndex((s) => s.top > pointerY)
  return below >= 0 ? below : spans.length
}

/** The place of a root layer among the root rows (display order: front-most first), or −1. */
export function rootDisplayIndex(layers: readonly Layer[], id: string): number {
  const { roots } = layerForest(layers)
  const index = roots.findIndex((l) => l.id === id)
  return index < 0 ? -1 : roots.length - 1 - index
}

/**
 * The project's layer ids after moving the root at display index `from` to display position `to`.
 * Root slots of the list take the new root order; children keep their places.
 */
export function reorderedLayerIds(layers: readonly Layer[], from: number, to: number): string[] {
  const { roots } = layerForest(layers)
  const display = roots.map((l) => l.id).reverse()
  if (from < 0 || from >= display.length) return layers.map((l) => l.id)
  const [moved] = display.splice(from, 1)
  display.splice(to > from ? to - 1 : to, 0, moved)
  const rootOrder = display.reverse()
  const rootIds = new Set(rootOrder)
  let next = 0
  return layers.map((l) => (rootIds.has(l.id) ? rootOrder[next++] : l.id))
}

/** Layer rows whose name lacks the filter text are dimmed, not removed. */
export function matchesLayerFilter(name: string, filter: string): boolean {
  const needle = filter.trim().toLowerCase()
  return !needle || name.toLowerCase().includes(needle)
}
