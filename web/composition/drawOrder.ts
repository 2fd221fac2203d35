import type { Layer, Project } from '@/model/project'

/** Ids of the video and screen-recording layers that devices show on their screens (hidden devices included). */
export function deviceOwnedIds(project: Pick<Project, 'layers'>): Set<string> {
  const owned = new Set<string>()
  for (const layer of project.layers) {
    if (layer.type === 'device') for (const id of layer.videoLayerIds ?? []) owned.add(id)
  }
  return owned
}

/**
 * The layers drawn at the top level, bottom first: text kept behind devices, then every other
 * layer, then transitions, each group in document order. Hidden layers, videos that a device
 * owns (drawn inside it) and layers shorter than one frame are left out.
 */
export function drawOrder(project: Pick<Project, 'layers'>): Layer[] {
  const owned = deviceOwnedIds(project)
  const shown = project.layers.filter(
    (l) =>
      l.hidden !== true &&
      l.durationInFrames >= 1 && // a retimed layer can shrink below one frame: nothing to draw
      !((l.type === 'video' || l.type === 'screen-recording') && owned.has(l.id)),
  )
  const behind = shown.filter((l) => l.type === 'text' && l.behindDevices === true)
  const middle = shown.filter((l) => l.type !== 'transition' && !(l.type === 'text' && l.behindDevices === true))
  const transitions = shown.filter((l) => l.type === 'transition')
  return [...behind, ...middle, ...transitions]
}
