import type { TextLayer } from '@/model/project'
import { counterTextAt } from './counter'
import { splitTextItems } from './splitTextItems'
import { textItemStyleAt, type TextItemStyle } from './textAnimationStyle'

/** The transform of a text box: its offset, then its 3D turn and its scale when it has them. */
export function textBoxTransform(layer: Pick<TextLayer, 'x' | 'y' | 'rotateX' | 'rotateY' | 'rotateZ' | 'scale'>): string {
  const parts = [`translate(${layer.x}px, ${layer.y}px)`]
  if (layer.rotateX || layer.rotateY || layer.rotateZ) {
    parts.push(`perspective(1500px) rotateX(${layer.rotateX}deg) rotateY(${layer.rotateY}deg) rotateZ(${layer.rotateZ}deg)`)
  }
  const scale = layer.scale ?? 1
  if (scale !== 1) parts.push(`scale(${scale})`)
  return parts.join(' ')
}

/**
 * Whether the box must keep its items in one 3D space: only while it is turned or an item is
 * moved. At rest every item lies flat in the box, and a 3D context would only give each one a
 * compositor layer of its own without changing a pixel.
 */
export function textBoxIs3d(layer: Pick<TextLayer, 'rotateX' | 'rotateY' | 'rotateZ'>, items: readonly TextItem[]): boolean {
  return !!(layer.rotateX || layer.rotateY || layer.rotateZ) || items.some((item) => !item.space && !!item.style.transform)
}

export const justifyFor = (align: string) => (align === 'left' ? 'flex-start' : align === 'right' ? 'flex-end' : 'center')

export type TextItem = { text: string; space: true } | { text: string; space: false; style: TextItemStyle }

/**
 * The items of a text layer at local frame `frame`, each with its animation style; a lone space
 * is laid out as it is and never animated.
 */
export function textItemsAt(layer: TextLayer, frame: number): TextItem[] {
  const source = layer.counter ? counterTextAt(layer.counter, frame) : layer.text
  const items = splitTextItems(source, layer.granularity)
  return items.map((text, k) =>
    text === ' ' ? { text, space: true } : { text, space: false, style: textItemStyleAt(layer, k, items.length, frame) },
  )
}
