import { newShapeLayer, newTextLayer } from '@/model/layerDefaults'
import type { Block, BlockTier } from '@/model/records'
import type {
  Background,
  EasingName,
  GradientBackground,
  Layer,
  LayerTransition,
  ShapeLayer,
  SolidBackground,
  TextLayer,
} from '@/model/types'

/** What a block layer sets itself: its id and where it sits on the block's timeline. */
type Placement = 'id' | 'startFrame' | 'durationInFrames'

export type TextLayerBody = Omit<TextLayer, Placement>
export type ShapeLayerBody = Omit<ShapeLayer, Placement>

/** A text layer with the defaults of built-in content; `fields` override them. */
export function makeTextLayer(fields: Partial<TextLayerBody> = {}): TextLayerBody {
  const text = fields.text ?? ''
  // a new layer's defaults, without the placement and with the block tables' name and animations
  const { id: _id, startFrame: _start, durationInFrames: _length, ...layer } = newTextLayer({ id: '', fps: 60, text })
  return {
    ...layer,
    name: text ? layer.name : 'Text',
    intro: { effect: 'fade', durationInFrames: 18, easing: 'easeOut' },
    outro: { effect: 'fade', durationInFrames: 14, easing: 'easeIn' },
    ...fields,
  }
}

/** A shape layer with the defaults of built-in content; `fields` override them. */
export function makeShapeLayer(fields: Partial<ShapeLayerBody> = {}): ShapeLayerBody {
  const { id: _id, startFrame: _start, durationInFrames: _length, ...layer } = newShapeLayer({ id: '', fps: 60 })
  return { ...layer, name: 'Shape', ...fields }
}

export function makeLayerTransition(
  property: string,
  fromFrame: number,
  toFrame: number,
  fromValue: number,
  toValue: number,
  easing: EasingName = 'easeInOut',
): LayerTransition {
  return { property, fromFrame, toFrame, fromValue, toValue, easing }
}

export const solidBackground = (color: string): SolidBackground => ({ kind: 'solid', color })

export function gradientBackground(angle: number, from: string, to: string): GradientBackground {
  return {
    kind: 'gradient',
    angle,
    stops: [
      { offset: 0, color: from },
      { offset: 1, color: to },
    ],
  }
}

export type BlockCategoryId = 'title' | 'reveal' | 'logo' | 'ui' | 'stats' | 'cta' | 'accent' | 'transition'

/** One entry of the built-in block tables. */
export interface BlockEntry {
  id: string
  name: string
  tagline: string
  accent: string
  category: BlockCategoryId
  background?: Block['background']
  durationInFrames?: number
  layers: Layer[]
}

const BUILT_IN_TIER: BlockTier = 'global'

/** A built-in block: 60 fps, 1080 × 1920, as long as its entry says or as its layers last. */
export function makeBlock(entry: BlockEntry): Block {
  const end = entry.layers.reduce((max, l) => Math.max(max, l.startFrame + l.durationInFrames), 0)
  const block: Block = {
    id: entry.id,
    name: entry.name,
    tagline: entry.tagline,
    accent: entry.accent,
    category: entry.category,
    fps: 60,
    resolution: { width: 1080, height: 1920 },
    durationInFrames: entry.durationInFrames ?? Math.max(1, end),
    layers: entry.layers,
    tier: BUILT_IN_TIER,
    createdAt: 0,
    updatedAt: 0,
  }
  if (entry.background) block.background = entry.background
  return block
}

/**
 * Layer builders bound to one block: each layer's id is the block id, a colon and its part name,
 * and it spans block frames `from` (inclusive) to `to` (exclusive).
 */
export function blockLayers(blockId: string) {
  const place = (part: string, from: number, to: number) => ({
    id: `${blockId}:${part}`,
    startFrame: from,
    durationInFrames: to - from,
  })
  const text = (part: string, from: number, to: number, fields: Partial<TextLayerBody>): TextLayer => ({
    ...makeTextLayer(fields),
    ...place(part, from, to),
  })
  return {
    text,
    /**
     * One text layer per line (parts `<part>1`, `<part>2`, …), centred on `y` `lineGap` apart, each
     * starting `lineDelay` frames after the one above. Word and letter animations lay their items
     * out in one row, so a title that must break does so between layers.
     */
    textLines: (
      part: string,
      from: number,
      to: number,
      lines: readonly string[],
      { y = 0, lineGap, lineDelay }: { y?: number; lineGap: number; lineDelay: number },
      fields: Partial<TextLayerBody>,
    ): TextLayer[] =>
      lines.map((line, i) =>
        text(`${part}${i + 1}`, from + i * lineDelay, to, { ...fields, text: line, y: y + (i - (lines.length - 1) / 2) * lineGap }),
      ),
    shape: (part: string, from: number, to: number, fields: Partial<ShapeLayerBody>): ShapeLayer => ({
      ...makeShapeLayer(fields),
      ...place(part, from, to),
    }),
  }
}

export type BlockLayerKit = ReturnType<typeof blockLayers>

/** One table row: the block's identity and a function that builds its layers from id-bound builders. */
export function tableBlock(
  row: Omit<BlockEntry, 'layers' | 'background'> & { background?: Background },
  layers: (kit: BlockLayerKit) => Layer[],
): Block {
  return makeBlock({ ...row, layers: layers(blockLayers(row.id)) })
}
