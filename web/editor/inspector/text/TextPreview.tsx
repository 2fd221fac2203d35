import type { CSSProperties } from 'react'
import type { TextLayer } from '@/model/project'
import { textBoxStyle, textGlyphStyle } from '@/model/presets/textCss'
import { formatCounterValue } from '@/composition/text/counter'
import { previewTextStyle } from './textInspectorLogic'

const PANEL_BACKGROUND =
  'radial-gradient(circle at 0% 0%, rgba(34, 197, 94, 0.14), transparent 55%), linear-gradient(135deg, #111827, #18181b, #030712)'

/** The layer's text (or the counter's final value) in its own style, at a size that fits the panel. */
export function TextPreview({ layer }: { layer: TextLayer }) {
  const style = previewTextStyle(layer)
  const shown = layer.counter ? formatCounterValue(layer.counter.to, layer.counter) : layer.text.trim() || 'Your text'
  const css: CSSProperties = {
    fontFamily: layer.fontFamily,
    fontWeight: layer.fontWeight,
    lineHeight: layer.lineHeight,
    opacity: layer.textOpacity,
    fontSize: 24,
    letterSpacing: `${layer.letterSpacing * 0.35}px`,
    maxWidth: '100%',
    overflowWrap: 'anywhere',
    textAlign: 'center',
    ...textGlyphStyle(style),
    ...textBoxStyle(style),
  }
  return (
    <div
      aria-label="Text preview"
      className="flex h-32 items-center justify-center overflow-hidden rounded-lg border border-[var(--border-subtle)] px-4"
      style={{ background: PANEL_BACKGROUND }}
    >
      <span style={css}>{shown}</span>
    </div>
  )
}
