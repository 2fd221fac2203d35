import type { DeviceLayer, Layer } from './types'

const isClip = (layer: Layer) => layer.type === 'video' || layer.type === 'screen-recording'

/**
 * The layer each layer is shown under (layers panel and timeline), or null for a root: its
 * `parentLayerId` when that layer exists, else for a clip the device showing it. Devices and
 * transitions are always roots. Layers whose parents loop back to them are shown as roots; the
 * document keeps its parents as they are.
 */
export function shownParents(layers: readonly Layer[]): Map<string, string | null> {
  const ids = new Set(layers.map((l) => l.id))
  const devices = layers.filter((l): l is DeviceLayer => l.type === 'device')
  const parents = new Map<string, string | null>()
  for (const layer of layers) {
    let parent: string | null = null
    if (layer.type !== 'device' && layer.type !== 'transition') {
      if (layer.parentLayerId && ids.has(layer.parentLayerId)) parent = layer.parentLayerId
      else if (isClip(layer)) parent = devices.find((d) => d.videoLayerIds.includes(layer.id))?.id ?? null
    }
    parents.set(layer.id, parent)
  }
  for (const layer of layers) {
    // walk up; meeting a layer of this walk again means a loop, whose members all become roots
    const path = new Set<string>()
    let id: string | null = layer.id
    while (id !== null && !path.has(id)) {
      path.add(id)
      id = parents.get(id) ?? null
    }
    if (id === null) continue
    const start = id
    do {
      const next: string | null = parents.get(id) ?? null
      parents.set(id, null)
      id = next
    } while (id !== null && id !== start)
  }
  return parents
}
