// A 1080 × 1920, 60 fps, 10-second project with 20 layers (texts, shapes and blurs, all animated).
import { newBlurLayer, newShapeLayer, newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Layer, type Project } from '../../web/model/project'

export function benchProject(): Project {
  const project = createProject('bench', { width: 1080, height: 1920 })
  const fps = project.fps
  const layers: Layer[] = []
  for (let i = 0; i < 20; i++) {
    const id = `l${i}`
    const base = i % 3 === 0 ? newTextLayer({ id, fps, text: `Headline ${i}` }) : i % 3 === 1 ? newShapeLayer({ id, fps }) : newBlurLayer({ id, fps })
    layers.push({
      ...base,
      startFrame: (i * 7) % 60,
      durationInFrames: 600 - ((i * 7) % 60),
      ...('x' in base ? { x: ((i % 5) - 2) * 180, y: (Math.floor(i / 5) - 2) * 300 } : {}),
    } as Layer)
  }
  return { ...project, layers, background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#3B0764' }] } }
}
