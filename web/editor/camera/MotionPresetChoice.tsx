import { CAMERA_MOTION_PRESETS } from '@/model/presets/cameraPresets'
import type { CameraPresetId } from '@/model/types'

export interface MotionPresetChoiceProps {
  presetId: CameraPresetId | undefined
  onChoose(presetId: Exclude<CameraPresetId, 'custom'>): void
}

/** The device's whole-layer keyframe motion, folded away under the segment tools. */
export function MotionPresetChoice({ presetId, onChoose }: MotionPresetChoiceProps) {
  const value = presetId ?? 'static'
  return (
    <details className="rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-2)] px-3 py-2">
      <summary className="cursor-pointer text-[12px] font-medium text-[var(--text-2)]">Advanced — full-motion presets</summary>
      <div className="mt-2 flex flex-col gap-2">
        <p className="text-[11px] leading-snug text-[var(--text-3)]">
          Animate the entire layer with keyframes (Ken Burns, Orbit, etc.). Ignored when effect segments exist.
        </p>
        <select
          aria-label="Full-motion preset"
          value={value}
          onChange={(e) => {
            const next = e.target.value
            const preset = CAMERA_MOTION_PRESETS.find((p) => p.id === next)
            if (preset) onChoose(preset.id)
          }}
          className="h-7 rounded-md border border-[var(--border-subtle)] bg-[var(--bg-3)] pl-2 pr-6 text-[12px] text-[var(--text-1)] outline-none focus:ring-1 focus:ring-[var(--k-primary)]"
        >
          {value === 'custom' ? <option value="custom">Custom keyframes</option> : null}
          {CAMERA_MOTION_PRESETS.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name}
            </option>
          ))}
        </select>
      </div>
    </details>
  )
}
