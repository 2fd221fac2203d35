import { useState } from 'react'
import { Plus, Search, Sparkles, X } from 'lucide-react'
import { cn } from '@/ui'
import { CAMERA_CATEGORIES, CAMERA_SEGMENT_PRESETS } from '@/model/presets/cameraPresets'
import type { CameraCategoryId } from '@/model/types'
import { CATEGORY_COLORS, filterCameraPresets } from './cameraTools'
import { CameraPresetCard } from './CameraPresetCard'

export interface CameraMovesLibraryProps {
  onPickPreset(presetId: string): void
  onAddBlank(): void
}

/** The built-in camera moves with a search and a category filter. */
export function CameraMovesLibrary({ onPickPreset, onAddBlank }: CameraMovesLibraryProps) {
  const [search, setSearch] = useState('')
  const [category, setCategory] = useState<CameraCategoryId | 'all'>('all')
  const shown = filterCameraPresets(CAMERA_SEGMENT_PRESETS, category, search)
  const total = CAMERA_SEGMENT_PRESETS.length
  const chips = [
    { id: 'all' as const, name: 'All', count: total, dot: null },
    ...CAMERA_CATEGORIES.map((c) => ({
      id: c.id,
      name: c.name,
      count: CAMERA_SEGMENT_PRESETS.filter((p) => p.category === c.id).length,
      dot: CATEGORY_COLORS[c.id].dot,
    })),
  ]

  return (
    <section aria-label="Camera moves" className="flex flex-col gap-2">
      <header className="flex items-center gap-1.5">
        <Sparkles aria-hidden className="size-3.5 text-[var(--track-camera)]" />
        <h3 className="flex-1 text-[12px] font-semibold text-[var(--text-1)]">Camera moves</h3>
        <span className="text-[11px] tabular-nums text-[var(--text-3)]">
          {shown.length} / {total}
        </span>
      </header>
      <div className="relative">
        <Search aria-hidden className="pointer-events-none absolute left-2 top-1/2 size-3.5 -translate-y-1/2 text-[var(--text-3)]" />
        <input
          type="search"
          aria-label="Search camera moves"
          placeholder="Search camera moves (zoom, tilt, close…)"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
          onKeyDown={(e) => e.stopPropagation()}
          className="h-7 w-full rounded-md border border-[var(--border-subtle)] bg-[var(--bg-3)] pl-7 pr-7 text-[12px] text-[var(--text-1)] outline-none placeholder:text-[var(--text-3)] focus:ring-1 focus:ring-[var(--k-primary)] [&::-webkit-search-cancel-button]:hidden"
        />
        {search ? (
          <button
            type="button"
            title="Clear search"
            aria-label="Clear search"
            onClick={() => setSearch('')}
            className="absolute right-1 top-1/2 -translate-y-1/2 rounded p-1 text-[var(--text-3)] hover:text-[var(--text-1)]"
          >
            <X className="size-3" />
          </button>
        ) : null}
      </div>
      <div role="group" aria-label="Camera move category" className="flex flex-wrap gap-1">
        {chips.map((chip) => (
          <button
            key={chip.id}
            type="button"
            aria-pressed={category === chip.id}
            onClick={() => setCategory(chip.id)}
            className={cn(
              'flex h-6 items-center gap-1.5 rounded-full border px-2 text-[11px] transition-colors',
              category === chip.id
                ? 'border-[var(--k-secondary)] bg-[var(--k-secondary-soft)] text-[var(--text-1)]'
                : 'border-[var(--border-subtle)] bg-[var(--bg-3)] text-[var(--text-2)] hover:text-[var(--text-1)]',
            )}
          >
            {chip.dot ? <span aria-hidden className={cn('size-1.5 rounded-full', chip.dot)} /> : null}
            {chip.name}
            <span className="tabular-nums text-[var(--text-3)]">{chip.count}</span>
          </button>
        ))}
      </div>
      {shown.length === 0 ? (
        <p className="py-4 text-center text-[11px] text-[var(--text-3)]">No match. Try different keywords or clear the filter.</p>
      ) : (
        <div className="grid grid-cols-3 gap-1.5">
          {shown.map((preset) => (
            <CameraPresetCard key={preset.id} preset={preset} onPick={() => onPickPreset(preset.id)} />
          ))}
        </div>
      )}
      <button
        type="button"
        onClick={onAddBlank}
        className="flex h-8 w-full items-center justify-center gap-1.5 rounded-md border border-dashed border-[var(--border-strong)] text-[12px] text-[var(--text-2)] hover:border-[var(--track-camera)] hover:text-[var(--text-1)]"
      >
        <Plus aria-hidden className="size-3.5" />
        Custom keyframe at playhead
      </button>
    </section>
  )
}
