import type { CameraSegmentPreset } from '@/model/presets/cameraPresets'
import { presetPreviewTransform } from './cameraTools'

/** A tiny screen showing the move: tilted as the preset tilts, with a dot where it zooms. */
export function CameraPresetPreview({ preset }: { preset: CameraSegmentPreset }) {
  const zooms = (preset.zoom ?? 1) > 1.05
  return (
    <div
      aria-hidden
      className="absolute inset-[10%] rounded-md border border-white/10 bg-[var(--bg-4)]"
      style={{ transform: presetPreviewTransform(preset), transformOrigin: 'center' }}
    >
      <div className="absolute inset-[8%] rounded-[3px] bg-[var(--bg-1)]" />
      {zooms ? (
        <span
          className="absolute size-2 -translate-x-1/2 -translate-y-1/2 rounded-full bg-amber-400 shadow-[0_0_6px] shadow-amber-400/70 transition-transform group-hover:scale-125"
          style={{ left: `${(preset.focusX ?? 0.5) * 100}%`, top: `${(preset.focusY ?? 0.5) * 100}%` }}
        />
      ) : null}
    </div>
  )
}
