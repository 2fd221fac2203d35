import { newId } from '../ids'
import { round } from '../math'
import type { CameraCategoryId, CameraKeyframe, CameraPresetId, CameraSegment, DeviceLayer, EasingName } from '../types'

export interface CameraCategory {
  id: CameraCategoryId
  name: string
  hint: string
}

export const CAMERA_CATEGORIES: readonly CameraCategory[] = [
  { id: 'zoom', name: 'Zoom', hint: 'Focus on a region (no rotation).' },
  { id: 'tilt', name: 'Tilt', hint: '3D rotations only (no zoom shift).' },
  { id: 'closeup', name: 'Combo', hint: 'Zoom combined with 3D tilt.' },
]

/** A camera move the tools offer; values it leaves out default when the segment is built. */
export interface CameraSegmentPreset {
  id: string
  name: string
  description: string
  category: CameraCategoryId
  focusX?: number
  focusY?: number
  zoom?: number
  tiltX?: number
  tiltY?: number
  tiltZ?: number
  tags?: string[]
}

type PresetRow = Omit<CameraSegmentPreset, 'category'>

const zoomRow = (id: string, name: string, description: string, focusX: number, focusY: number, zoom: number, tags?: string[]): PresetRow => ({
  id, name, description, focusX, focusY, zoom, ...(tags ? { tags } : {}),
})

const tiltRow = (id: string, name: string, description: string, tilt: { x?: number; y?: number; z?: number }, tags?: string[]): PresetRow => ({
  id,
  name,
  description,
  ...(tilt.x !== undefined ? { tiltX: tilt.x } : {}),
  ...(tilt.y !== undefined ? { tiltY: tilt.y } : {}),
  ...(tilt.z !== undefined ? { tiltZ: tilt.z } : {}),
  ...(tags ? { tags } : {}),
})

const comboRow = (
  id: string, name: string, description: string, focusX: number, focusY: number, zoom: number,
  tilt: { x?: number; y?: number }, tags?: string[],
): PresetRow => ({ ...zoomRow(id, name, description, focusX, focusY, zoom), ...tiltRow(id, name, description, tilt, tags) })

const withCategory = (category: CameraCategoryId, rows: PresetRow[]): CameraSegmentPreset[] =>
  rows.map((row) => ({ ...row, category }))

export const ZOOM_PRESETS: readonly CameraSegmentPreset[] = withCategory('zoom', [
  zoomRow('top-left', 'Top-left', 'Zoom to top-left corner', 0.18, 0.15, 1.6, ['corner', 'focus']),
  zoomRow('top', 'Top', 'Zoom to top center', 0.5, 0.18, 1.6, ['header', 'top']),
  zoomRow('top-right', 'Top-right', 'Zoom to top-right corner', 0.82, 0.15, 1.6, ['corner', 'focus']),
  zoomRow('left', 'Left', 'Zoom to left side', 0.18, 0.5, 1.5),
  zoomRow('center', 'Center', 'Punch in to center', 0.5, 0.5, 1.5, ['punch', 'center']),
  zoomRow('right', 'Right', 'Zoom to right side', 0.82, 0.5, 1.5),
  zoomRow('bottom-left', 'Bottom-left', 'Zoom to bottom-left corner', 0.18, 0.85, 1.6, ['corner']),
  zoomRow('bottom', 'Bottom', 'Zoom to bottom center', 0.5, 0.82, 1.6, ['cta', 'bottom']),
  zoomRow('bottom-right', 'Bottom-right', 'Zoom to bottom-right corner', 0.82, 0.85, 1.6, ['corner']),
  zoomRow('gentle-zoom', 'Gentle', 'Subtle 1.2× push-in', 0.5, 0.5, 1.2, ['soft', 'subtle']),
  zoomRow('big-zoom', 'Big punch', 'Heavy 2.0× zoom on center', 0.5, 0.5, 2, ['punch', 'dramatic']),
  zoomRow('extreme-zoom', 'Extreme', '2.6× — ultra close', 0.5, 0.5, 2.6, ['dramatic', 'close']),
  zoomRow('match-cut', 'Match cut', 'Extreme close-up hold — place at a scene cut', 0.5, 0.5, 2.9, ['dramatic', 'close', 'cut']),
  zoomRow('zoom-out', 'Pull back', 'Wide framing (0.85×)', 0.5, 0.5, 0.85, ['wide', 'reveal']),
])

export const TILT_PRESETS: readonly CameraSegmentPreset[] = withCategory('tilt', [
  tiltRow('tilt-left', 'Tilt L', 'Rotate device left (Y -25°)', { y: -25 }),
  tiltRow('tilt-right', 'Tilt R', 'Rotate device right (Y +25°)', { y: 25 }),
  tiltRow('tilt-back', 'Recline', 'Lean back (X +18°)', { x: 18 }, ['recline', 'back']),
  tiltRow('tilt-forward', 'Lean fwd', 'Lean forward (X -18°)', { x: -18 }),
  tiltRow('gentle-l', 'Soft L', 'Gentle Y -10°', { y: -10 }, ['soft', 'subtle']),
  tiltRow('gentle-r', 'Soft R', 'Gentle Y +10°', { y: 10 }, ['soft', 'subtle']),
  tiltRow('spin-left', 'Spin L', 'Z rotate -15°', { z: -15 }),
  tiltRow('spin-right', 'Spin R', 'Z rotate +15°', { z: 15 }),
  tiltRow('tilt-isometric', 'Isometric', 'Classic 3D iso angle', { x: 12, y: -22 }, ['iso', '3d']),
  tiltRow('tilt-shelf', 'Shelf', 'Top-down product shot', { x: 35 }, ['top', 'overhead']),
  tiltRow('tilt-low', 'Low angle', 'Looking up (X -28°)', { x: -28 }, ['hero', 'heroic']),
  tiltRow('tilt-extreme', 'Strong L', 'Y -45° dramatic', { y: -45 }, ['dramatic', '3d']),
  tiltRow('spin-180', 'Half spin', '180° Z rotation', { z: 180 }, ['flip', 'spin']),
  tiltRow('lean-left-deep', 'Deep lean L', 'X -35°, almost flat', { x: -35 }, ['drama']),
  tiltRow('roll-r', 'Roll R', 'Combined spin + tilt', { y: 15, z: 25 }, ['roll', 'spin']),
  tiltRow('top-down-z', 'Top-down', 'Shelf + spin Z', { x: 30, z: 15 }, ['overhead', 'flat']),
])

export const COMBO_PRESETS: readonly CameraSegmentPreset[] = withCategory('closeup', [
  comboRow('hero-pose', 'Hero pose', 'Slight zoom + 3D tilt', 0.5, 0.45, 1.25, { x: 8, y: 18 }),
  comboRow('side-angle-l', 'Side L', 'Strong rotateY left, zoomed', 0.4, 0.5, 1.4, { y: -35 }),
  comboRow('side-angle-r', 'Side R', 'Strong rotateY right, zoomed', 0.6, 0.5, 1.4, { y: 35 }),
  comboRow('in-screen', 'In-screen', 'Aggressive zoom on screen', 0.5, 0.5, 2.2, {}),
  comboRow('top-perspect', 'Top recline', 'Zoom top + recline', 0.5, 0.2, 1.6, { x: 22 }),
  comboRow('cinema-low', 'Cinema low', 'Low angle, looking up', 0.5, 0.7, 1.5, { x: -22 }),
  comboRow('reveal-left', 'Reveal L', 'Tilt right showing left side', 0.3, 0.5, 1.5, { y: 22 }),
  comboRow('reveal-right', 'Reveal R', 'Tilt left showing right side', 0.7, 0.5, 1.5, { y: -22 }),
  comboRow('screen-flat', 'Screen-flat', 'Push deep on app, no rotation', 0.5, 0.5, 2.6, {}),
  comboRow('product-reveal', 'Product', 'Slow showcase with iso angle', 0.5, 0.5, 1.4, { x: 10, y: 18 }, ['product', 'showcase']),
  comboRow('tilt-zoom-iso', 'Iso zoom', 'Iso 3D + zoom on top', 0.5, 0.3, 1.5, { x: 14, y: -20 }),
  comboRow('deep-3d', 'Deep 3D', 'Aggressive 3D + zoom', 0.5, 0.5, 1.4, { x: 18, y: -28 }, ['3d', 'dramatic']),
])

export const CAMERA_SEGMENT_PRESETS: readonly CameraSegmentPreset[] = [...ZOOM_PRESETS, ...TILT_PRESETS, ...COMBO_PRESETS]

/** A camera segment from a preset, starting at `start` (device frames), at least `length` long. */
export function segmentFromPreset(preset: CameraSegmentPreset, start: number, length: number, fps: number): CameraSegment {
  const ramp = Math.max(6, round(fps * 0.4))
  const startFrame = Math.max(0, round(start))
  // a move at the device's first frame starts there at full strength
  const rampIn = startFrame === 0 ? 0 : ramp
  const segment: CameraSegment = {
    id: newId(),
    category: preset.category,
    startFrame,
    durationInFrames: Math.max(ramp + rampIn + 1, round(length)),
    focusX: preset.focusX ?? 0.5,
    focusY: preset.focusY ?? 0.5,
    zoom: preset.zoom ?? 1,
    rampInFrames: rampIn,
    rampOutFrames: ramp,
    easing: 'easeInOut',
    label: preset.name,
  }
  if (preset.tiltX !== undefined) segment.tiltX = preset.tiltX
  if (preset.tiltY !== undefined) segment.tiltY = preset.tiltY
  if (preset.tiltZ !== undefined) segment.tiltZ = preset.tiltZ
  return segment
}

/** A centred 1.4× zoom labelled "Custom" for the user to shape. */
export function blankCameraSegment(start: number, length: number, fps: number): CameraSegment {
  const ramp = Math.max(6, round(fps * 0.35))
  return {
    id: newId(),
    category: 'zoom',
    startFrame: Math.max(0, round(start)),
    durationInFrames: Math.max(2 * ramp + 1, round(length)),
    focusX: 0.5,
    focusY: 0.5,
    zoom: 1.4,
    rampInFrames: ramp,
    rampOutFrames: ramp,
    easing: 'easeInOut',
    label: 'Custom',
  }
}

export type KeyframeValues = Partial<Pick<CameraKeyframe, 'scale' | 'x' | 'y' | 'tiltX' | 'tiltY' | 'tiltZ'>>
export type KeyframeDevice = Pick<DeviceLayer, 'scale' | 'x' | 'y' | 'tilt'>

/** A keyframe at a device-relative frame; values not given come from the device layer. */
export function makeKeyframe(frame: number, values: KeyframeValues, easing: EasingName = 'easeInOut', device: KeyframeDevice): CameraKeyframe {
  return {
    id: newId(),
    frame,
    scale: values.scale ?? device.scale,
    x: values.x ?? device.x,
    y: values.y ?? device.y,
    tiltX: values.tiltX ?? device.tilt.x,
    tiltY: values.tiltY ?? device.tilt.y,
    tiltZ: values.tiltZ ?? device.tilt.z,
    easing,
  }
}

export interface CameraMotionPreset {
  id: Exclude<CameraPresetId, 'custom'>
  name: string
  description: string
  /** The keyframes for a device `durationInFrames` long. */
  build: (durationInFrames: number, device: KeyframeDevice) => CameraKeyframe[]
}

type Pose = [frame: number, values: KeyframeValues, easing: EasingName]

const motion = (id: CameraMotionPreset['id'], name: string, description: string, poses: (d: number) => Pose[]): CameraMotionPreset => ({
  id,
  name,
  description,
  build: (d, device) => poses(d).map(([frame, values, easing]) => makeKeyframe(frame, values, easing, device)),
})

const lastFrame = (d: number) => Math.max(0, d - 1)

export const CAMERA_MOTION_PRESETS: readonly CameraMotionPreset[] = [
  motion('static', 'Static', 'No camera movement.', () => []),
  motion('ken-burns', 'Ken Burns', 'Slow zoom + drift. Cinematic feel.', (d) => [
    [0, { scale: 1, x: 0, y: 0 }, 'linear'],
    [lastFrame(d), { scale: 1.18, x: -40, y: -30 }, 'linear'],
  ]),
  motion('punch-in', 'Punch in', 'Hold, then snap zoom on a moment.', (d) => {
    const n = Math.floor(d * 0.55)
    return [
      [0, { scale: 1 }, 'linear'],
      [n, { scale: 1 }, 'linear'],
      [Math.min(lastFrame(d), n + Math.floor(d * 0.1)), { scale: 1.4 }, 'easeOut'],
      [lastFrame(d), { scale: 1.4 }, 'linear'],
    ]
  }),
  motion('reveal', 'Slow reveal', 'Start zoomed in, pull back to full frame.', (d) => [
    [0, { scale: 1.35, x: 30, y: 40 }, 'easeOut'],
    [lastFrame(d), { scale: 1, x: 0, y: 0 }, 'easeOut'],
  ]),
  motion('orbit', 'Orbit', 'Subtle 3D rotation around Y, slight zoom in/out.', (d) => [
    [0, { tiltY: -15, scale: 1 }, 'easeInOut'],
    [Math.floor(d / 2), { tiltY: 15, scale: 1.05 }, 'easeInOut'],
    [lastFrame(d), { tiltY: -15, scale: 1 }, 'easeInOut'],
  ]),
  motion('tilt-parallax', 'Tilt parallax', 'Tilt X back and forth — gives depth feeling.', (d) => [
    [0, { tiltX: -8, tiltY: 10 }, 'easeInOut'],
    [Math.floor(d / 2), { tiltX: 8, tiltY: -10 }, 'easeInOut'],
    [lastFrame(d), { tiltX: -8, tiltY: 10 }, 'easeInOut'],
  ]),
  motion('auto-emphasis', 'Auto emphasis', 'Zoom in, hold, zoom out — highlights the middle.', (d) => [
    [0, { scale: 1 }, 'easeOut'],
    [Math.floor(d * 0.15), { scale: 1.3 }, 'easeOut'],
    [Math.floor(d * 0.85), { scale: 1.3 }, 'easeIn'],
    [lastFrame(d), { scale: 1 }, 'easeIn'],
  ]),
  motion('pan-left', 'Pan left', 'Continuous horizontal pan.', (d) => [
    [0, { x: 60, scale: 1.15 }, 'linear'],
    [lastFrame(d), { x: -60, scale: 1.15 }, 'linear'],
  ]),
  motion('pan-up', 'Pan up', 'Vertical scroll feel.', (d) => [
    [0, { y: 80, scale: 1.15 }, 'linear'],
    [lastFrame(d), { y: -80, scale: 1.15 }, 'linear'],
  ]),
]

export function findCameraMotionPreset(id: string): CameraMotionPreset | undefined {
  return CAMERA_MOTION_PRESETS.find((p) => p.id === id)
}
