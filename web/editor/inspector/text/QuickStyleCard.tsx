import type { CSSProperties } from 'react'
import type { TextLayer } from '@/model/project'
import type { TextStylePreset } from '@/model/presets/textPresets'
import { textBoxStyle, textGlyphStyle } from '@/model/presets/textCss'
import { cn } from '@/ui'
import { previewTextStyle } from './textInspectorLogic'

/** A quick style shown as its name drawn in the layer's style with the preset laid over it. */
export function QuickStyleCard({ preset, layer, selected, onPick }: { preset: TextStylePreset; layer: TextLayer; selected: boolean; onPick(): void }) {
  const style = previewTextStyle({ ...layer, ...preset.patch })
  const css: CSSProperties = {
    fontFamily: style.fontFamily,
    fontWeight: style.fontWeight,
    lineHeight: style.lineHeight,
    fontSize: 15,
    letterSpacing: `${style.letterSpacing * 0.25}px`,
    whiteSpace: 'nowrap',
    ...textGlyphStyle(style),
    ...textBoxStyle(style),
  }
  return (
    <button
      type="button"
      aria-pressed={selected}
      aria-label={preset.name}
      onClick={onPick}
      className={cn(
        'flex flex-col overflow-hidden rounded-lg border text-left transition-colors',
        selected ? 'border-[var(--k-primary)] ring-1 ring-[var(--k-primary)]' : 'border-[var(--border-subtle)] hover:border-[var(--border-strong)]',
      )}
    >
      <span className="flex h-20 items-center justify-center overflow-hidden px-2" style={{ background: preset.previewBackground }}>
        <span style={css}>{preset.name}</span>
      </span>
      <span className="flex flex-col gap-0.5 bg-[var(--bg-2)] px-2 py-1.5">
        <span className="text-[11px] font-semibold text-[var(--text-1)]">{preset.name}</span>
        <span className="truncate text-[10px] text-[var(--text-3)]">{preset.hint}</span>
      </span>
    </button>
  )
}
