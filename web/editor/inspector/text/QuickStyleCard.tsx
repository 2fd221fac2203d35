import type { TextLayer } from '@/model/project'
import type { TextStylePreset } from '@/model/presets/textPresets'
import { cn } from '@/ui'
import { previewTextCss } from './textInspectorLogic'

/** A quick style shown as its name drawn in the layer's style with the preset laid over it. */
export function QuickStyleCard({ preset, layer, selected, onPick }: { preset: TextStylePreset; layer: TextLayer; selected: boolean; onPick(): void }) {
  const css = { ...previewTextCss({ ...layer, ...preset.patch }, 15, 0.25), whiteSpace: 'nowrap' as const }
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
