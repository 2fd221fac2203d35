/**
 * Records of the project document (`project.json`). Frames are whole frames at the project's
 * `fps`; positions are pixels from the canvas centre to the layer's centre; angles are degrees;
 * colours are CSS colour strings. Optional keys are absent rather than null.
 */

export type EasingName = 'linear' | 'easeIn' | 'easeOut' | 'easeInOut' | 'spring'

export interface Resolution {
  width: number
  height: number
}

// ---------- backgrounds

export type BackgroundKind = 'none' | 'solid' | 'gradient' | 'effect'
export type BackgroundEffectKind = 'video-bg' | 'image-bg'

export interface GradientStop {
  /** Fraction 0–1 along the gradient line. */
  offset: number
  color: string
}

export interface VideoBackgroundEffect {
  kind: 'video-bg'
  assetId: string
  blur: number
}

export interface ImageBackgroundEffect {
  kind: 'image-bg'
  /** The project asset to show when its URL is known. */
  assetId?: string
  /** Fallback address; a path starting with "/" is a built-in static file. */
  url?: string
  blur: number
  /** Absent means "cover". */
  fit?: 'cover' | 'contain'
}

export type BackgroundEffect = VideoBackgroundEffect | ImageBackgroundEffect

export interface NoneBackground {
  kind: 'none'
}
export interface SolidBackground {
  kind: 'solid'
  color: string
}
export interface GradientBackground {
  kind: 'gradient'
  /** CSS linear-gradient direction in degrees. */
  angle: number
  stops: GradientStop[]
}
export interface EffectBackground {
  kind: 'effect'
  effect: BackgroundEffect
  /** Stored with every effect background; it does not change the drawing. */
  seed: number
  /** Fills the canvas under the effect; transparent when absent. */
  baseColor?: string
  opacity: number
}

export type Background = NoneBackground | SolidBackground | GradientBackground | EffectBackground

/** A timed change of background, in project frames, drawn over the project background. */
export interface BackgroundSegment {
  id: string
  startFrame: number
  durationInFrames: number
  background: Background
  rampInFrames: number
  rampOutFrames: number
  easing: EasingName
  label?: string
}

// ---------- layers

export type LayerType =
  | 'video'
  | 'screen-recording'
  | 'audio'
  | 'text'
  | 'shape'
  | 'blur'
  | 'lottie'
  | 'transition'
  | 'device'

export type LayerAnimationEffect =
  | 'none'
  | 'fade'
  | 'slide-up'
  | 'slide-down'
  | 'slide-left'
  | 'slide-right'
  | 'scale-in'
  | 'scale-out'
  | 'blur'
  | 'lid'

export type TextAnimationId =
  | 'none'
  | 'fade'
  | 'slide-up'
  | 'slide-down'
  | 'slide-left'
  | 'slide-right'
  | 'scale-in'
  | 'scale-out'
  | 'rotate-3d-up'
  | 'rotate-3d-down'
  | 'rotate-3d-left'
  | 'rotate-3d-right'
  | 'typewriter'

/** An entrance or exit animation; a length of 0 or the effect "none" means none. */
export interface LayerAnimation<E extends string = LayerAnimationEffect | TextAnimationId> {
  effect: E
  durationInFrames: number
  easing: EasingName
}

/** A property sweep written by built-in blocks; "translateX" is drawn, other properties are carried along. */
export interface LayerTransition {
  property: string
  fromFrame: number
  toFrame: number
  fromValue: number
  toValue: number
  easing: EasingName
}

export interface LayerBase {
  id: string
  type: LayerType
  name: string
  /** First project frame on which the layer shows. */
  startFrame: number
  durationInFrames: number
  transitions: LayerTransition[]
  /** Device layer under which this layer is grouped in the panels. */
  parentLayerId?: string
  hidden?: boolean
  locked?: boolean
  collapsed?: boolean
  rowHeight?: number
  intro?: LayerAnimation
  outro?: LayerAnimation
}

export interface VideoLayer extends LayerBase {
  type: 'video'
  assetId: string
  /** Project frames skipped at the start of the media. */
  trimStartFrame: number
  x: number
  y: number
  scale: number
  opacity: number
  intro?: LayerAnimation<LayerAnimationEffect>
  outro?: LayerAnimation<LayerAnimationEffect>
}

export type CursorPreset =
  | 'macos-arrow'
  | 'macos-pointer'
  | 'system-arrow'
  | 'system-pointer'
  | 'win-arrow'
  | 'dot'
  | 'ring'
  | 'none'

export interface CursorStyle {
  visible: boolean
  preset: CursorPreset
  sizePx: number
  color: string
  offsetX: number
  offsetY: number
  /** Stored and edited; the drawing does not depend on it. */
  smoothing: number
}

export type ClickStyleKind = 'pulse' | 'ring' | 'splash' | 'none'

export interface ClickStyle {
  style: ClickStyleKind
  color: string
  size: number
  /** Frames a click mark lasts. */
  durationFrames: number
}

export interface ScreenRecordingLayer extends Omit<VideoLayer, 'type'> {
  type: 'screen-recording'
  recordedWidth: number
  recordedHeight: number
  recordedFps: number
  cursor: CursorStyle
  clicks: ClickStyle
}

export type AudioRole = 'music' | 'voiceover'

export interface AudioLayer extends LayerBase {
  type: 'audio'
  assetId: string
  role: AudioRole
  /** Gain multiplier; 0 is silent (there is no separate mute). */
  volume: number
  loop: boolean
  trimStartFrame: number
  fadeInFrames: number
  fadeOutFrames: number
}

export type TextAlign = 'left' | 'center' | 'right'
export type TextTransform = 'none' | 'uppercase' | 'capitalize'
export type TextShadowKind = 'none' | 'soft' | 'hard' | 'glow' | 'neon' | 'lifted'
export type TextGradientId =
  | 'none'
  | 'sunset'
  | 'aurora'
  | 'ocean'
  | 'gold'
  | 'candy'
  | 'fire'
  | 'ice'
  | 'chrome'
  | 'custom'
export type TextStylePresetId =
  | 'clean'
  | 'glassmorphism'
  | 'subtitle'
  | 'poster'
  | 'neon'
  | 'editorial'
  | 'outline'
  | 'badge'
  | 'cinematic'
  | 'aurora'
  | 'gold'
  | 'chrome'
export type TextGranularity = 'whole' | 'word' | 'letter'

/** The 25 style keys that a text layer holds directly. */
export interface TextStyle {
  stylePreset: TextStylePresetId
  fontFamily: string
  fontSize: number
  fontWeight: number
  color: string
  textOpacity: number
  letterSpacing: number
  lineHeight: number
  textTransform: TextTransform
  textShadow: TextShadowKind
  textGradient: TextGradientId
  gradientFrom: string
  gradientVia: string
  gradientTo: string
  gradientAngle: number
  textStrokeWidth: number
  textStrokeColor: string
  backgroundColor: string
  backgroundOpacity: number
  backgroundBlur: number
  backgroundRadius: number
  paddingX: number
  paddingY: number
  borderColor: string
  borderWidth: number
}

/** A number counting from `from` to `to` while the layer shows. */
export interface TextCounter {
  from: number
  to: number
  durationInFrames: number
  /** Absent = 0. */
  delayFrames?: number
  /** 0–4; absent = 0. */
  decimals?: number
  prefix?: string
  suffix?: string
  /** Thousands grouping; only `false` turns it off. */
  separator?: boolean
  easing?: EasingName
}

export interface TextLayer extends LayerBase, TextStyle {
  type: 'text'
  text: string
  align: TextAlign
  x: number
  y: number
  /** Absent = 1. */
  scale?: number
  rotateX: number
  rotateY: number
  rotateZ: number
  /** Drawn before every other layer. */
  behindDevices: boolean
  granularity: TextGranularity
  staggerFrames: number
  counter?: TextCounter
  intro: LayerAnimation<TextAnimationId>
  outro: LayerAnimation<TextAnimationId>
}

export type ShapeKind = 'rectangle' | 'ellipse'
export type ShapeMode = 'shape' | 'focus'

export interface ShapeLayer extends LayerBase {
  type: 'shape'
  shape: ShapeKind
  x: number
  y: number
  width: number
  height: number
  rotation: number
  fillColor: string
  fillOpacity: number
  borderColor: string
  borderWidth: number
  borderRadius: number
  /** Absent = "shape". */
  mode?: ShapeMode
  /** Darkening outside the shape in focus mode; absent = 0.5. */
  focusDarken?: number
  /** Blur outside the shape in focus mode; absent = 0. */
  focusBlur?: number
  intro?: LayerAnimation<LayerAnimationEffect>
  outro?: LayerAnimation<LayerAnimationEffect>
}

export interface BlurLayer extends LayerBase {
  type: 'blur'
  x: number
  y: number
  width: number
  height: number
  rotation: number
  blurRadius: number
  borderRadius: number
}

export interface LottieLayer extends LayerBase {
  type: 'lottie'
  /** URL or built-in path of the animation; "" when `animationData` holds it. */
  src: string
  animationData?: unknown
  x: number
  y: number
  width: number
  height: number
  rotation: number
  loop: boolean
  speed: number
  direction: 1 | -1
  intro?: LayerAnimation<LayerAnimationEffect>
  outro?: LayerAnimation<LayerAnimationEffect>
}

export type TransitionDirection = 'in' | 'out'

/** A fade of the whole picture to ("out") or from ("in") a colour. */
export interface TransitionLayer extends LayerBase {
  type: 'transition'
  effect: 'fade'
  direction: TransitionDirection
  color: string
  easing: EasingName
}

export type DeviceMockupId = 'iphone-15' | 'iphone-15-pro' | 'iphone-17-pro' | 'pixel-8' | 'ipad-pro' | 'macbook-pro'
export type DeviceShadow = 'soft' | 'none' | 'hard' | 'adaptive'
export type CameraCategoryId = 'zoom' | 'tilt' | 'closeup'
export type CameraPresetId =
  | 'static'
  | 'ken-burns'
  | 'punch-in'
  | 'reveal'
  | 'orbit'
  | 'tilt-parallax'
  | 'auto-emphasis'
  | 'pan-left'
  | 'pan-up'
  | 'custom'

export interface Tilt {
  x: number
  y: number
  z: number
}

/** One camera pose; the move into it uses its `easing`. `frame` is device-relative. */
export interface CameraKeyframe {
  id: string
  frame: number
  scale: number
  x: number
  y: number
  tiltX: number
  tiltY: number
  tiltZ: number
  easing: EasingName
}

/** A timed camera move of a device, in device-relative frames, with eased ramps. */
export interface CameraSegment {
  id: string
  category: CameraCategoryId
  startFrame: number
  durationInFrames: number
  /** Zoom point as fractions of the mockup's width and height. */
  focusX: number
  focusY: number
  zoom: number
  /** Absent = keep the device's tilt. */
  tiltX?: number
  tiltY?: number
  tiltZ?: number
  rampInFrames: number
  rampOutFrames: number
  easing: EasingName
  label: string
  /** Overrides the device's `parallax` while the segment is active. */
  parallax?: boolean
}

export interface DeviceLayer extends LayerBase {
  type: 'device'
  mockup: DeviceMockupId
  /** Video and screen-recording layers shown on the screen, in playing order. */
  videoLayerIds: string[]
  x: number
  y: number
  scale: number
  tilt: Tilt
  parallax: boolean
  shadow: DeviceShadow
  hideNotch?: boolean
  motionBlur?: boolean
  cameraKeyframes: CameraKeyframe[]
  cameraSegments: CameraSegment[]
  cameraPresetId: CameraPresetId
  intro?: LayerAnimation<LayerAnimationEffect>
  outro?: LayerAnimation<LayerAnimationEffect>
}

export type Layer =
  | VideoLayer
  | ScreenRecordingLayer
  | AudioLayer
  | TextLayer
  | ShapeLayer
  | BlurLayer
  | LottieLayer
  | TransitionLayer
  | DeviceLayer

// ---------- project

/** The editor's panel layout, saved with each project. */
export interface UiLayout {
  sidebarWidth: number
  inspectorWidth: number
  timelineHeight: number
  timelineZoom: number
  sidebarCollapsed: boolean
  inspectorCollapsed: boolean
  timelineCollapsed: boolean
  deviceTab?: string
  textTab?: string
}

export interface TemplateMeta {
  tagline: string
  accent: string
}

export interface Project {
  id: string
  name: string
  fps: number
  durationInFrames: number
  resolution: Resolution
  background: Background
  /** Sorted by `startFrame`. */
  backgroundSegments: BackgroundSegment[]
  /** Drawing order: a later layer is drawn over an earlier one. */
  layers: Layer[]
  /** A layer id, "__background__" while the project background is selected, or null. */
  selectedLayerId: string | null
  ui: UiLayout
  createdAt: number
  updatedAt: number
  locked?: boolean
  isTemplate?: boolean
  templateMeta?: TemplateMeta
}
