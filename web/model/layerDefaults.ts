import { round } from './math'
import { DEFAULT_TEXT_STYLE } from './textStyle'
import type {
  AudioLayer,
  AudioRole,
  BlurLayer,
  ClickStyle,
  CursorStyle,
  DeviceLayer,
  DeviceMockupId,
  LottieLayer,
  ScreenRecordingLayer,
  ShapeKind,
  ShapeLayer,
  TextCounter,
  TextLayer,
  TransitionDirection,
  TransitionLayer,
  VideoLayer,
} from './types'

// The values a new layer of each kind starts with. Pure: the caller passes the new id and the
// project's frame rate, and places the layer (every layer starts at frame 0 here).

export const DEFAULT_CURSOR_STYLE: Readonly<CursorStyle> = Object.freeze({
  visible: true,
  preset: 'macos-arrow',
  sizePx: 24,
  color: '#ffffff',
  offsetX: 0,
  offsetY: 0,
  smoothing: 0.2,
})

export const DEFAULT_CLICK_STYLE: Readonly<ClickStyle> = Object.freeze({
  style: 'pulse',
  color: '#ffffff',
  size: 80,
  durationFrames: 12,
})

/** Layers that last "three seconds" use fps × 3 as computed, without rounding. */
const threeSeconds = (fps: number) => fps * 3

const base = <T extends string>(id: string, type: T, name: string, durationInFrames: number) => ({
  id,
  type,
  name,
  startFrame: 0,
  durationInFrames,
  transitions: [],
})

interface MediaInit {
  id: string
  assetId: string
  name: string
  durationInFrames: number
}

export function newVideoLayer({ id, assetId, name, durationInFrames }: MediaInit): VideoLayer {
  return { ...base(id, 'video', name, durationInFrames), assetId, trimStartFrame: 0, x: 0, y: 0, scale: 1, opacity: 1 }
}

export function newScreenRecordingLayer(
  init: MediaInit & Pick<ScreenRecordingLayer, 'recordedWidth' | 'recordedHeight' | 'recordedFps'>,
): ScreenRecordingLayer {
  return {
    ...newVideoLayer(init),
    type: 'screen-recording',
    recordedWidth: init.recordedWidth,
    recordedHeight: init.recordedHeight,
    recordedFps: init.recordedFps,
    cursor: { ...DEFAULT_CURSOR_STYLE },
    clicks: { ...DEFAULT_CLICK_STYLE },
  }
}

export function newAudioLayer({ id, assetId, name, durationInFrames, role }: MediaInit & { role: AudioRole }): AudioLayer {
  return {
    ...base(id, 'audio', name, durationInFrames),
    assetId,
    role,
    volume: 1,
    loop: false,
    trimStartFrame: 0,
    fadeInFrames: 0,
    fadeOutFrames: 0,
  }
}

/** The name a text layer carries: the first 20 characters of its text. */
export function textLayerName(text: string): string {
  return Array.from(text).slice(0, 20).join('')
}

export function newTextLayer({ id, fps, text = 'Text' }: { id: string; fps: number; text?: string }): TextLayer {
  return {
    ...base(id, 'text', textLayerName(text), threeSeconds(fps)),
    ...DEFAULT_TEXT_STYLE,
    text,
    align: 'center',
    x: 0,
    y: 0,
    rotateX: 0,
    rotateY: 0,
    rotateZ: 0,
    behindDevices: false,
    granularity: 'whole',
    staggerFrames: 0,
    intro: { effect: 'fade', durationInFrames: round(fps * 0.5), easing: 'easeOut' },
    outro: { effect: 'fade', durationInFrames: round(fps * 0.4), easing: 'easeIn' },
  }
}

/** The counter a text gets when counting is switched on: 0 to 100 over the layer's length. */
export function newTextCounter(layerDurationInFrames: number): TextCounter {
  return { from: 0, to: 100, durationInFrames: layerDurationInFrames, decimals: 0, separator: true, easing: 'easeOut' }
}

export function newShapeLayer({ id, fps, shape = 'rectangle' }: { id: string; fps: number; shape?: ShapeKind }): ShapeLayer {
  return {
    ...base(id, 'shape', shape === 'ellipse' ? 'Ellipse' : 'Rectangle', threeSeconds(fps)),
    shape,
    x: 0,
    y: 0,
    width: 320,
    height: 200,
    rotation: 0,
    fillColor: '#7C5CFF',
    fillOpacity: 0.85,
    borderColor: '#FFFFFF',
    borderWidth: 0,
    borderRadius: shape === 'ellipse' ? 9999 : 16,
  }
}

export function newBlurLayer({ id, fps }: { id: string; fps: number }): BlurLayer {
  return {
    ...base(id, 'blur', 'Blur', threeSeconds(fps)),
    x: 0,
    y: 0,
    width: 360,
    height: 200,
    rotation: 0,
    blurRadius: 24,
    borderRadius: 24,
  }
}

export function newLottieLayer(init: { id: string; fps: number; src: string; name?: string; animationData?: unknown }): LottieLayer {
  const layer: LottieLayer = {
    ...base(init.id, 'lottie', init.name ?? 'Lottie', threeSeconds(init.fps)),
    src: init.src,
    x: 0,
    y: 0,
    width: 240,
    height: 240,
    rotation: 0,
    loop: true,
    speed: 1,
    direction: 1,
  }
  if (init.animationData !== undefined) layer.animationData = init.animationData
  return layer
}

/** Length of a new fade layer: at least 8 frames, else 0.6 s. */
export function transitionLength(fps: number): number {
  return Math.max(8, round(fps * 0.6))
}

export function newTransitionLayer({ id, fps, direction }: { id: string; fps: number; direction: TransitionDirection }): TransitionLayer {
  return {
    ...base(id, 'transition', direction === 'in' ? 'Fade in' : 'Fade out', transitionLength(fps)),
    effect: 'fade',
    direction,
    color: '#000000',
    easing: direction === 'in' ? 'easeOut' : 'easeIn',
  }
}

/**
 * A device showing `video` when given; it lasts as long as that layer, else the project,
 * else 300 frames.
 */
export function newDeviceLayer(init: {
  id: string
  mockup: DeviceMockupId
  video?: { id: string; durationInFrames: number }
  projectDurationInFrames?: number
}): DeviceLayer {
  const durationInFrames = init.video?.durationInFrames ?? init.projectDurationInFrames ?? 300
  return {
    ...base(init.id, 'device', 'Device', durationInFrames),
    mockup: init.mockup,
    videoLayerIds: init.video ? [init.video.id] : [],
    x: 0,
    y: 0,
    scale: 1,
    tilt: { x: 0, y: 0, z: 0 },
    parallax: true,
    shadow: 'soft',
    cameraKeyframes: [],
    cameraSegments: [],
    cameraPresetId: 'static',
  }
}
