import type { CSSProperties } from 'react'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { useCurrentFrame } from '@/motion/runtime/context'
import { textBoxStyle, textGlyphStyle } from '@/model/presets/textCss'
import type { TextLayer } from '@/model/project'
import { justifyFor, textBoxIs3d, textBoxTransform, textItemsAt } from '../text/textLayout'

export interface TextLayerViewProps {
  layer: TextLayer
}

/** An animated text or counter in a centred box; each item (word, letter or all) animates on its own. */
export function TextLayerView({ layer }: TextLayerViewProps) {
  const frame = useCurrentFrame()
  const items = textItemsAt(layer, frame)
  const glyphs = textGlyphStyle(layer)
  const box: CSSProperties = {
    transform: textBoxTransform(layer),
    transformStyle: textBoxIs3d(layer, items) ? 'preserve-3d' : undefined,
    fontFamily: layer.fontFamily,
    fontSize: `${layer.fontSize}px`,
    fontWeight: layer.fontWeight,
    color: layer.color,
    textAlign: layer.align,
    letterSpacing: `${layer.letterSpacing}px`,
    lineHeight: layer.lineHeight,
    whiteSpace: 'pre-wrap',
    textWrap: 'balance',
    maxWidth: '100%',
    display: 'flex',
    flexWrap: 'wrap',
    justifyContent: justifyFor(layer.align),
    ...textBoxStyle(layer),
  }
  return (
    <AbsoluteFill style={{ display: 'flex', alignItems: 'center', justifyContent: 'center', padding: '0 80px', boxSizing: 'border-box' }}>
      <div data-vellorand-text-id={layer.id} style={box}>
        {items.map((item, k) =>
          item.space ? (
            <span key={k} style={{ whiteSpace: 'pre-wrap' }}>
              {item.text}
            </span>
          ) : (
            <span
              key={k}
              style={{
                display: 'inline-block',
                whiteSpace: 'pre-wrap',
                ...glyphs,
                transform: item.style.transform,
                transformOrigin: item.style.transformOrigin,
                // a solid fill already carries textOpacity as its alpha, and a gradient ignores it
                opacity: item.style.opacity,
              }}
            >
              {item.text}
            </span>
          ),
        )}
      </div>
    </AbsoluteFill>
  )
}
