import { newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Layer, type Project } from '../../web/model/project'

/** 200 titles of 100 frames each, spread over the first 600 frames of a 60 fps project. */
export function benchProject(): Project {
  const base = createProject('timeline bench')
  const layers: Layer[] = Array.from({ length: 200 }, (_, i) => ({ ...newTextLayer({ id: `t${i}`, fps: 60, text: `Title ${i}` }), name: `Title ${i}`, startFrame: (i * 13) % 500, durationInFrames: 100 }))
  return { ...base, id: 'bench', fps: 60, durationInFrames: 1800, layers, ui: { ...base.ui, timelineZoom: 1, timelineHeight: 600 } }
}
