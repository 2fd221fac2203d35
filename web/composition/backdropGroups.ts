import type { Layer } from '@/model/project'

/** True for a layer that frosts what was drawn before it (a blur box, a focus with blur). */
export function drawsBackdrop(layer: Layer): boolean {
  if (layer.type === 'blur') return layer.blurRadius > 0
  return layer.type === 'shape' && layer.mode === 'focus' && (layer.focusBlur ?? 0) > 0
}

/**
 * Splits layers in drawing order into runs that each end with a backdrop layer, then the rest.
 * Each run is drawn inside its own group over everything before it, so a backdrop blur sees only
 * what lies under it: WebKitGTK otherwise lets translucent layers drawn later into the blurred
 * backdrop, darkening a blur box under a fade twice.
 */
export function backdropGroups(layers: Layer[]): { groups: Layer[][]; rest: Layer[] } {
  const groups: Layer[][] = []
  let run: Layer[] = []
  for (const layer of layers) {
    run.push(layer)
    if (drawsBackdrop(layer)) {
      groups.push(run)
      run = []
    }
  }
  return { groups, rest: run }
}
