import type { TextLayer } from '@/model/project'
import { formatCounterValue } from '@/composition/text/counter'
import { previewTextCss } from './textInspectorLogic'

const PANEL_BACKGROUND =
  'radial-gradient(circle at 0% 0%, rgba(34, 197, 94, 0.14), transparent 55%), linear-gradient(135deg, #111827, #18181b, #030712)'

/**
 * The layer's text (or the counter's final value) in its own style, at a size that fits the panel.
 * The text opacity comes with the glyph colour, as in the composition.
 */
export function TextPreview({ layer }: { layer: TextLayer }) {
  const shown = layer.counter ? formatCounterValue(layer.counter.to, layer.counter) : layer.text.trim() || 'Your text'
  return (
    <div
      aria-label="Text preview"
      className="flex h-32 items-center justify-center overflow-hidden rounded-lg border border-[var(--border-subtle)] px-4"
      style={{ background: PANEL_BACKGROUND }}
    >
      <span style={{ ...previewTextCss(layer, 24, 0.35), maxWidth: '100%', overflowWrap: 'anywhere', textAlign: 'center' }}>{shown}</span>
    </div>
  )
}
