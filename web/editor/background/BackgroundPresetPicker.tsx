import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react'
import { Sparkles, X } from 'lucide-react'
import { cn } from '@/ui'
import type { BackgroundPreset, DynamicBackgroundKind } from '@/model/presets/backgrounds'
import { BACKGROUND_PRESETS } from '@/model/presets/libraryBackgrounds'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import { setBackgroundPresetDrag } from '@/editor/session'
import { useGridWindow } from './useGridWindow'
import { gridHeight } from './gridWindow'
import { countPresetKinds, filterPresets, PHOTO_CATEGORIES, presetKind, thumbnailUrl, type PhotoCategory, type PresetKindFilter } from './presetFilter'

const DYNAMIC_TILES: Record<DynamicBackgroundKind, { background: string; glyph: string }> = {
  'video-bg': { background: 'linear-gradient(135deg, #1f2937, #4b5563)', glyph: '▶' },
  'image-bg': { background: 'linear-gradient(135deg, #2c3e50, #34495e)', glyph: '🖼' },
  adaptive: { background: 'linear-gradient(135deg, #7c3aed, #ec4899, #f59e0b)', glyph: '✦' },
}

const KIND_CHIPS: { value: PresetKindFilter; label: string }[] = [
  { value: 'all', label: 'All' },
  { value: 'static', label: 'Static' },
  { value: 'library', label: 'Library' },
  { value: 'dynamic', label: 'Dynamic' },
]

const capitalised = (s: string) => s.charAt(0).toUpperCase() + s.slice(1)

function chipClass(on: boolean) {
  return cn(
    'h-6 rounded-full border px-2 text-[11px] font-medium transition-colors',
    on ? 'border-[var(--text-1)] bg-[var(--text-1)] text-[var(--bg-0)]' : 'border-[var(--border-default)] text-[var(--text-2)] hover:bg-[var(--bg-3)]',
  )
}

export interface PresetCardProps {
  preset: BackgroundPreset
  onPick(preset: BackgroundPreset): void
  /** Whether a photo preset's thumbnail is requested; the grid gives it to the cards on screen. */
  showPhoto: boolean
}

export const PresetCard = memo(function PresetCard({ preset, onPick, showPhoto }: PresetCardProps) {
  const bg = preset.background
  const photo = bg?.kind === 'effect' && bg.effect.kind === 'image-bg' ? bg.effect.url : undefined
  const tile = preset.dynamic ? DYNAMIC_TILES[preset.dynamic] : undefined
  return (
    <button
      type="button"
      draggable
      title={`${preset.description || preset.name} — drag to the timeline to drop at a frame`}
      onClick={() => onPick(preset)}
      onDragStart={(e) => setBackgroundPresetDrag(e.dataTransfer, preset.id, preset.name)}
      className="relative aspect-[4/5] overflow-hidden rounded-md border border-[var(--border-subtle)] text-left outline-none hover:border-[var(--k-primary)] focus-visible:ring-2 focus-visible:ring-[var(--k-primary)]"
      style={{ contentVisibility: 'auto', containIntrinsicSize: '120px 150px', background: tile ? tile.background : bg ? backgroundToCss(bg) : undefined }}
    >
      {tile ? <span className="absolute inset-0 flex items-center justify-center pb-4 text-xl text-white/90">{tile.glyph}</span> : null}
      {photo && showPhoto ? <img src={thumbnailUrl(photo)} alt="" loading="lazy" decoding="async" draggable={false} className="absolute inset-0 size-full object-cover" /> : null}
      <span className="absolute inset-x-0 bottom-0 truncate bg-black/55 px-1.5 py-1 text-[10px] font-medium text-white">{preset.name}</span>
    </button>
  )
})

export interface BackgroundPresetPickerProps {
  onPick(preset: BackgroundPreset): void
  title?: string
  subtitle?: string
}

export function BackgroundPresetPicker({ onPick, title = 'Background presets', subtitle = 'Click to add at playhead, or drag onto the timeline' }: BackgroundPresetPickerProps) {
  const [kind, setKind] = useState<PresetKindFilter>('all')
  const [category, setCategory] = useState<PhotoCategory>('all')
  const [search, setSearch] = useState('')
  const kinds = useMemo(() => BACKGROUND_PRESETS.map(presetKind), [])
  const counts = useMemo(() => countPresetKinds(kinds), [kinds])
  const shown = useMemo(() => filterPresets(BACKGROUND_PRESETS, kinds, { kind, category, search }), [kinds, kind, category, search])
  // The panel around the picker re-renders on every frame of playback; the cards need not.
  const latestPick = useRef(onPick)
  useLayoutEffect(() => {
    latestPick.current = onPick
  })
  const pick = useCallback((preset: BackgroundPreset) => latestPick.current(preset), [])

  return (
    <section aria-label={title} className="flex flex-col gap-2 rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-2)] p-3">
      <header className="flex items-start gap-2">
        <Sparkles className="mt-0.5 size-4 shrink-0 text-[var(--k-primary)]" />
        <div className="min-w-0 flex-1">
          <h3 className="text-[12px] font-semibold text-[var(--text-1)]">{title}</h3>
          <p className="text-[11px] text-[var(--text-3)]">{subtitle}</p>
        </div>
        <span aria-label="Shown presets" className="text-[11px] tabular-nums text-[var(--text-3)]">
          {shown.length} / {BACKGROUND_PRESETS.length}
        </span>
      </header>
      <div className="relative">
        <input
          aria-label="Search backgrounds"
          placeholder="Search backgrounds (sunset, galaxy, video…)"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
          className="h-8 w-full rounded-md border border-[var(--border-default)] bg-[var(--bg-0)] pl-2 pr-7 text-[12px] text-[var(--text-1)] outline-none placeholder:text-[var(--text-3)] focus:border-[var(--k-primary)]"
        />
        {search ? (
          <button type="button" aria-label="Clear search" onClick={() => setSearch('')} className="absolute right-1.5 top-1.5 rounded p-0.5 text-[var(--text-3)] hover:text-[var(--text-1)]">
            <X className="size-3.5" />
          </button>
        ) : null}
      </div>
      <div role="group" aria-label="Preset kind" className="flex flex-wrap gap-1">
        {KIND_CHIPS.map((chip) => (
          <button key={chip.value} type="button" aria-pressed={kind === chip.value} onClick={() => setKind(chip.value)} className={chipClass(kind === chip.value)}>
            {chip.label} {counts[chip.value]}
          </button>
        ))}
      </div>
      {kind === 'library' ? (
        <div role="group" aria-label="Photo category" className="flex flex-wrap gap-1">
          {PHOTO_CATEGORIES.map((c) => (
            <button key={c} type="button" aria-pressed={category === c} onClick={() => setCategory(c)} className={chipClass(category === c)}>
              {capitalised(c)}
            </button>
          ))}
        </div>
      ) : null}
      {shown.length === 0 ? (
        <p className="py-6 text-center text-[12px] text-[var(--text-3)]">No match.</p>
      ) : (
        <PresetGrid presets={shown} onPick={pick} />
      )}
    </section>
  )
}

const GRID = { columns: 3, gap: 6, aspect: 5 / 4 }

/** Only the rows near the visible part of the grid are in the page; the rest is empty space of the same height. */
const PresetGrid = memo(function PresetGrid({ presets, onPick }: { presets: BackgroundPreset[]; onPick(preset: BackgroundPreset): void }) {
  const ref = useRef<HTMLDivElement>(null)
  const win = useGridWindow(ref, presets.length, GRID)
  return (
    <div ref={ref} className="relative" style={{ height: win.width ? gridHeight({ ...GRID, width: win.width }, presets.length) : undefined }}>
      <div className="absolute inset-x-0 grid grid-cols-3" style={{ top: win.offset, gap: GRID.gap }}>
        {presets.slice(win.start, win.end).map((preset, i) => (
          <PresetCard key={preset.id} preset={preset} onPick={onPick} showPhoto={win.start + i >= win.viewStart && win.start + i < win.viewEnd} />
        ))}
      </div>
    </div>
  )
})
