import { round } from '@/model/math'
import type { DeviceMockupId, Resolution } from '@/model/project'
import type { AudioRole, ClickStyleKind, CursorPreset, DeviceShadow } from '@/model/project'

export const CURSOR_PRESET_OPTIONS: readonly { value: CursorPreset; label: string }[] = [
  { value: 'macos-arrow', label: 'macOS arrow' },
  { value: 'macos-pointer', label: 'macOS pointer' },
  { value: 'system-arrow', label: 'System arrow' },
  { value: 'system-pointer', label: 'System pointer' },
  { value: 'win-arrow', label: 'Windows arrow' },
  { value: 'dot', label: 'Dot' },
  { value: 'ring', label: 'Ring' },
  { value: 'none', label: 'None' },
]

export const CLICK_STYLE_OPTIONS: readonly { value: ClickStyleKind; label: string }[] = [
  { value: 'pulse', label: 'Pulse' },
  { value: 'ring', label: 'Ring' },
  { value: 'splash', label: 'Splash' },
  { value: 'none', label: 'None' },
]

export const AUDIO_ROLE_OPTIONS: readonly { value: AudioRole; label: string }[] = [
  { value: 'music', label: 'Music' },
  { value: 'voiceover', label: 'Voiceover' },
]

export const DEVICE_SHADOW_OPTIONS: readonly { value: DeviceShadow; label: string }[] = [
  { value: 'none', label: 'None' },
  { value: 'soft', label: 'Soft' },
  { value: 'hard', label: 'Hard' },
  { value: 'adaptive', label: 'Adaptive' },
]

/** The mockups drawn with a front-camera cutout that can be hidden. */
const NOTCHED: ReadonlySet<DeviceMockupId> = new Set(['iphone-15', 'iphone-15-pro', 'iphone-17-pro', 'macbook-pro'])
export const hasNotch = (mockup: DeviceMockupId) => NOTCHED.has(mockup)

/** Top end of a click mark's length: two seconds, at least six frames. */
export const clickDurationMax = (fps: number) => Math.max(6, fps * 2)

/**
 * Frames for a fade typed or dragged in seconds: never negative and never overlapping the other
 * fade, so the two together fit the layer.
 */
export function fadeFrames(seconds: number, fps: number, layerLength: number, otherFade: number): number {
  return Math.min(Math.max(0, round(seconds * fps)), Math.max(0, layerLength - otherFade))
}

/** Top of "Trim start" in seconds: what the source has beyond the layer, or an hour while unknown. */
export function trimStartMaxSeconds(sourceSeconds: number | undefined, layerSeconds: number): number {
  const m = sourceSeconds === undefined ? 3600 : Math.max(0, sourceSeconds - layerSeconds)
  return Math.max(0.01, m)
}

/** A device lies off the canvas once its centre is more than half the canvas away. */
export function isOffCanvas(position: { x: number; y: number }, resolution: Resolution): boolean {
  return Math.abs(position.x) > resolution.width / 2 || Math.abs(position.y) > resolution.height / 2
}
