import { round } from '@/model/math'
import type { BackgroundSegment, CameraSegment, Layer, LayerAnimation, LayerTransition, Project } from '@/model/project'

/**
 * The project at another frame rate: every frame-valued field is scaled by target / fps. Positions
 * stay at 0 or above; lengths of the project, a layer or a segment stay at least 1 (a zero-length
 * layer or project cannot be drawn); other lengths (fades, ramps, animations) keep 0 only when they were 0.
 * Identifiers and order are kept. Cursor tracks carry their own rate and are left alone.
 */
export function retimeProject(project: Project, fps: number): Project {
  if (project.fps === fps) return project
  const ratio = fps / project.fps
  const at = (x: number) => Math.max(0, round(x * ratio))
  const length = (x: number) => Math.max(1, round(x * ratio))
  const span = (x: number) => (x > 0 ? Math.max(1, round(x * ratio)) : 0)

  const anim = <A extends LayerAnimation<string> | undefined>(a: A): A =>
    a ? ({ ...a, durationInFrames: span(a.durationInFrames) } as A) : a
  const transition = (t: LayerTransition): LayerTransition => ({ ...t, fromFrame: at(t.fromFrame), toFrame: at(t.toFrame) })
  const ramps = <S extends BackgroundSegment | CameraSegment>(s: S): S => ({
    ...s,
    startFrame: at(s.startFrame),
    durationInFrames: length(s.durationInFrames),
    rampInFrames: span(s.rampInFrames),
    rampOutFrames: span(s.rampOutFrames),
  })

  const layer = (l: Layer): Layer => {
    const base = {
      ...l,
      startFrame: at(l.startFrame),
      durationInFrames: length(l.durationInFrames),
      transitions: (l.transitions ?? []).map(transition),
      ...(l.intro ? { intro: anim(l.intro) } : {}),
      ...(l.outro ? { outro: anim(l.outro) } : {}),
    } as Layer
    switch (base.type) {
      case 'video':
        return { ...base, trimStartFrame: at(base.trimStartFrame) }
      case 'screen-recording':
        return {
          ...base,
          trimStartFrame: at(base.trimStartFrame),
          clicks: base.clicks ? { ...base.clicks, durationFrames: span(base.clicks.durationFrames) } : base.clicks,
        }
      case 'audio':
        return {
          ...base,
          trimStartFrame: at(base.trimStartFrame),
          fadeInFrames: span(base.fadeInFrames),
          fadeOutFrames: span(base.fadeOutFrames),
        }
      case 'text':
        return {
          ...base,
          staggerFrames: span(base.staggerFrames),
          ...(base.counter
            ? {
                counter: {
                  ...base.counter,
                  durationInFrames: span(base.counter.durationInFrames),
                  ...(base.counter.delayFrames !== undefined ? { delayFrames: at(base.counter.delayFrames) } : {}),
                },
              }
            : {}),
        }
      case 'device':
        return {
          ...base,
          cameraKeyframes: base.cameraKeyframes.map((k) => ({ ...k, frame: at(k.frame) })),
          cameraSegments: base.cameraSegments.map(ramps),
        }
      default:
        return base
    }
  }

  return {
    ...project,
    fps,
    durationInFrames: length(project.durationInFrames),
    backgroundSegments: project.backgroundSegments.map(ramps),
    layers: project.layers.map(layer),
  }
}
