import { newShortUuid } from './ids'
import { round } from './math'
import { projectDuration } from './project'
import type { Background, GradientBackground, Layer, LayerAnimation, Project, Resolution } from './types'
import { DEFAULT_UI_LAYOUT } from './uiLayout'

/** Background of a block preview when the block has none. */
export const DEFAULT_BLOCK_BACKGROUND: Readonly<GradientBackground> = Object.freeze({
  kind: 'gradient',
  angle: 160,
  stops: [
    { offset: 0, color: '#111113' },
    { offset: 1, color: '#050506' },
  ],
})

export interface RetimeOptions {
  /** Project frame where the copies are placed. */
  atFrame: number
  fromFps: number
  toFps: number
}

/**
 * Copies layers made at `fromFps` into a timeline at `toFps`, placed at `atFrame`. The copies
 * share nothing with the input, get fresh ids (so a block can be inserted many times) and keep
 * their links to each other; links to layers that were not copied are dropped. Lengths and
 * animation lengths are rescaled with halves rounded up; trims, audio fades, sweeps, camera
 * segments and keyframes and click marks are copied in the source frames.
 */
export function retimeLayers(layers: readonly Layer[], { atFrame, fromFps, toFps }: RetimeOptions): Layer[] {
  const copies = JSON.parse(JSON.stringify(layers)) as Layer[]
  const newIds = new Map<string, string>()
  for (const copy of copies) {
    const id = newShortUuid()
    newIds.set(copy.id, id)
    copy.id = id
  }

  // a block without a usable frame rate is copied in its own frames
  const rawRatio = toFps / fromFps
  const ratio = Number.isFinite(rawRatio) && rawRatio > 0 ? rawRatio : 1
  const scale = (v: number) => (ratio === 1 ? v : round(v * ratio))
  const scaleAnimation = (a: LayerAnimation | undefined) => {
    if (a) a.durationInFrames = scale(a.durationInFrames)
  }

  for (const copy of copies) {
    if (copy.parentLayerId !== undefined) {
      const parent = newIds.get(copy.parentLayerId)
      if (parent) copy.parentLayerId = parent
      else delete copy.parentLayerId
    }
    if (copy.type === 'device') {
      copy.videoLayerIds = (copy.videoLayerIds ?? []).flatMap((id) => newIds.get(id) ?? [])
      for (const segment of copy.cameraSegments ?? []) segment.id = newShortUuid()
      for (const keyframe of copy.cameraKeyframes ?? []) keyframe.id = newShortUuid()
    }
    if (ratio !== 1) {
      copy.durationInFrames = Math.max(1, scale(copy.durationInFrames))
      scaleAnimation(copy.intro)
      scaleAnimation(copy.outro)
      if (copy.type === 'text') {
        copy.staggerFrames = scale(copy.staggerFrames)
        if (copy.counter) {
          copy.counter.durationInFrames = scale(copy.counter.durationInFrames)
          if (copy.counter.delayFrames !== undefined) copy.counter.delayFrames = scale(copy.counter.delayFrames)
        }
      }
    }
    copy.startFrame = Math.max(0, scale(copy.startFrame) + atFrame)
  }
  return copies
}

/** The parts of a block that a project can be built from. */
export interface BlockSource {
  id: string
  name: string
  fps: number
  resolution: Resolution
  durationInFrames: number
  background?: Background
  layers: Layer[]
}

export interface SequenceItem {
  blockId: string
  atFrame: number
}

/** A built-in template assembled from blocks placed one after another. */
export interface SequenceTemplate {
  id: string
  name: string
  tagline: string
  accent: string
  fps: number
  resolution: Resolution
  background: Background
  durationInFrames?: number
  sequence: SequenceItem[]
}

/**
 * A template project made of the template's blocks, each retimed to the template's frame rate
 * and placed at its item's frame. Items naming an unknown block are skipped. Without its own
 * length the project lasts until its last layer ends (at least one frame).
 */
export function composeTemplateProject(
  template: SequenceTemplate,
  findBlock: (id: string) => BlockSource | undefined | null,
): Project {
  const layers: Layer[] = []
  let end = 0
  for (const item of template.sequence) {
    const block = findBlock(item.blockId)
    if (!block) continue
    const copies = retimeLayers(block.layers, { atFrame: item.atFrame, fromFps: block.fps, toFps: template.fps })
    for (const layer of copies) end = Math.max(end, layer.startFrame + layer.durationInFrames)
    layers.push(...copies)
  }
  return {
    id: template.id,
    name: template.name,
    fps: template.fps,
    durationInFrames: template.durationInFrames ?? Math.max(1, end),
    resolution: { ...template.resolution },
    background: structuredClone(template.background),
    backgroundSegments: [],
    layers,
    selectedLayerId: null,
    ui: { ...DEFAULT_UI_LAYOUT },
    createdAt: 0,
    updatedAt: 0,
    isTemplate: true,
    templateMeta: { tagline: template.tagline, accent: template.accent },
  }
}

/** A throw-away project that shows one block by itself, in the block's own frames and ids. */
export function blockPreviewProject(block: BlockSource): Project {
  return {
    id: `preview-${block.id}`,
    name: block.name,
    fps: block.fps,
    durationInFrames: projectDuration(block),
    resolution: { ...block.resolution },
    background: structuredClone(block.background ?? DEFAULT_BLOCK_BACKGROUND),
    backgroundSegments: [],
    layers: JSON.parse(JSON.stringify(block.layers)) as Layer[],
    selectedLayerId: null,
    ui: { ...DEFAULT_UI_LAYOUT },
    createdAt: 0,
    updatedAt: 0,
  }
}
