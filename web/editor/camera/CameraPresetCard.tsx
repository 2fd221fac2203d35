import { CAMERA_PRESET_DRAG_MIME } from '@/editor/session'
import { cn } from '@/ui'
import type { CameraSegmentPreset } from '@/model/presets/cameraPresets'
import { CATEGORY_COLORS, presetZoomBadge } from './cameraTools'
import { CameraPresetPreview } from './CameraPresetPreview'

/** A camera move to add at the playhead with a click, or to drag onto the timeline. */
export function CameraPresetCard({ preset, onPick }: { preset: CameraSegmentPreset; onPick(): void }) {
  const badge = presetZoomBadge(preset.zoom)
  return (
    <button
      type="button"
      draggable
      title={`${preset.description} — drag to the timeline to drop at a frame`}
      aria-label={preset.name}
      onClick={onPick}
      onDragStart={(e) => {
        e.dataTransfer.effectAllowed = 'copy'
        e.dataTransfer.setData(CAMERA_PRESET_DRAG_MIME, preset.id)
        e.dataTransfer.setData('text/plain', preset.name)
      }}
      className="group relative aspect-[4/5] overflow-hidden rounded-md border border-[var(--border-subtle)] bg-[var(--bg-3)] transition-colors hover:border-[var(--track-camera)]/60 hover:bg-[var(--bg-4)]"
    >
      <CameraPresetPreview preset={preset} />
      <span aria-hidden className={cn('absolute left-1.5 top-1.5 size-1.5 rounded-full', CATEGORY_COLORS[preset.category].dot)} />
      {badge ? (
        <span className="absolute right-1 top-1 rounded bg-black/50 px-1 text-[9px] font-medium tabular-nums text-[var(--text-1)]">{badge}</span>
      ) : null}
      <span className="absolute inset-x-0 bottom-0 truncate bg-black/55 px-1 py-0.5 text-center text-[10px] text-[var(--text-1)]">{preset.name}</span>
    </button>
  )
}
