import { round } from './math'
import { DEFAULT_TEXT_STYLE, FILLABLE_TEXT_STYLE_KEYS } from './textStyle'
import type { BackgroundSegment, CameraCategoryId, Project, UiLayout } from './types'
import { DEFAULT_UI_LAYOUT, normalizeUiLayout } from './uiLayout'

/**
 * Brings a parsed `project.json` of any earlier version to the current form: fills keys that
 * later versions added, converts the single device video id and the background changes once
 * stored as device camera segments, and clamps the editor layout. Pure: the input is never
 * modified and unchanged parts are shared. Old keys stay in the result. Applying it twice
 * gives the same result as once. Throws when the document has no `layers` list.
 */
export function migrateProject(document: unknown): Project {
  if (!isRecord(document) || !Array.isArray(document.layers)) {
    throw new Error('Not a project document: it has no layers list')
  }
  // only for the animation lengths filled below; the document's own fps is left as it is
  const fps = typeof document.fps === 'number' ? document.fps : 60
  const moved: BackgroundSegment[] = []
  const videoIds = new Set(
    document.layers
      .filter((l) => isRecord(l) && (l.type === 'video' || l.type === 'screen-recording'))
      .map((l) => (l as Json).id),
  )

  const layers = document.layers.map((layer: unknown) => {
    if (!isRecord(layer)) return layer
    const out = fill(layer, { transitions: [] })
    switch (layer.type) {
      case 'device':
        return migrateDevice(out, videoIds, moved)
      case 'text':
        return migrateText(out, fps)
      case 'audio':
        return fill(out, { trimStartFrame: 0, fadeInFrames: 0, fadeOutFrames: 0 })
      case 'transition':
        return fill(out, { effect: 'fade', direction: 'out', color: '#000000', easing: 'easeInOut' })
      default:
        return out
    }
  })

  const storedUi = isRecord(document.ui) ? (document.ui as Partial<UiLayout>) : DEFAULT_UI_LAYOUT
  const ownSegments = Array.isArray(document.backgroundSegments) ? document.backgroundSegments : []
  // Array sort is stable, so equal starts keep the project's own segments first
  const backgroundSegments = [...ownSegments, ...moved].sort((a, b) => a.startFrame - b.startFrame)

  return { ...document, ui: normalizeUiLayout(storedUi), backgroundSegments, layers } as unknown as Project
}

/** True when a parsed document is already in the current form: migrating it changes nothing. */
export function isCurrentForm(document: unknown): boolean {
  try {
    return sameJson(migrateProject(document), document)
  } catch {
    return false
  }
}

function sameJson(a: unknown, b: unknown): boolean {
  if (a === b) return true
  if (Array.isArray(a) || Array.isArray(b)) {
    return Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((x, i) => sameJson(x, b[i]))
  }
  if (!isRecord(a) || !isRecord(b)) return false
  const keys = Object.keys(a).filter((k) => a[k] !== undefined)
  return keys.length === Object.keys(b).filter((k) => b[k] !== undefined).length && keys.every((k) => sameJson(a[k], b[k]))
}

const CATEGORIES: readonly unknown[] = ['zoom', 'tilt', 'closeup'] satisfies CameraCategoryId[]

/**
 * The category of an old camera segment: "closeup" when it both tilts and frames (zoom or
 * focus off the defaults), "tilt" when it only tilts, "zoom" otherwise.
 */
export function inferCameraCategory(segment: {
  tiltX?: number | null
  tiltY?: number | null
  tiltZ?: number | null
  zoom?: number | null
  focusX?: number | null
  focusY?: number | null
}): CameraCategoryId {
  const tilted = !isMissing(segment.tiltX) || !isMissing(segment.tiltY) || !isMissing(segment.tiltZ)
  const framed = (segment.zoom ?? 1) !== 1 || (segment.focusX ?? 0.5) !== 0.5 || (segment.focusY ?? 0.5) !== 0.5
  if (tilted) return framed ? 'closeup' : 'tilt'
  return 'zoom'
}

type Json = Record<string, unknown>

function migrateDevice(device: Json, videoIds: Set<unknown>, moved: BackgroundSegment[]): Json {
  const out: Json = { ...device }
  // The old single id is kept in the document, so it converts only while the list has never
  // been written; an empty list is the user's choice and must not bring a removed clip back.
  if (!Array.isArray(device.videoLayerIds)) {
    out.videoLayerIds = videoIds.has(device.videoLayerId) ? [device.videoLayerId] : []
  }

  const deviceStart = typeof device.startFrame === 'number' ? device.startFrame : 0
  const kept: unknown[] = []
  for (const segment of Array.isArray(device.cameraSegments) ? device.cameraSegments : []) {
    if (!isRecord(segment)) {
      kept.push(segment)
    } else if (!isMissing(segment.background) || segment.category === 'background') {
      moved.push(backgroundSegmentFrom(segment, deviceStart))
    } else if (CATEGORIES.includes(segment.category)) {
      kept.push(segment)
    } else {
      kept.push({ ...segment, category: inferCameraCategory(segment) })
    }
  }
  out.cameraSegments = kept
  return fill(out, { cameraKeyframes: [], cameraPresetId: 'static' })
}

/** A background change stored on a device, in project frames, with its missing ramps filled. */
function backgroundSegmentFrom(segment: Json, deviceStart: number): BackgroundSegment {
  const result = {
    id: segment.id,
    startFrame: deviceStart + ((segment.startFrame as number) ?? 0),
    durationInFrames: segment.durationInFrames,
    background: isMissing(segment.background) ? { kind: 'solid', color: '#0a0a0a' } : segment.background,
    rampInFrames: segment.rampInFrames ?? 0,
    rampOutFrames: segment.rampOutFrames ?? 0,
    easing: segment.easing ?? 'easeInOut',
  } as BackgroundSegment
  if (!isMissing(segment.label)) result.label = segment.label as string
  return result
}

function migrateText(text: Json, fps: number): Json {
  const oldPreset = text.preset
  const kinetic = oldPreset === 'kinetic'
  // The old `preset` key stays in the document, so it converts only keys still missing;
  // otherwise every load would undo the user's later choice of granularity and stagger.
  const out = fill(text, {
    granularity: kinetic ? 'word' : 'whole',
    staggerFrames: kinetic ? 4 : 0,
    rotateX: 0,
    rotateY: 0,
    rotateZ: 0,
    behindDevices: false,
  })
  const styleDefaults: Json = {}
  for (const key of FILLABLE_TEXT_STYLE_KEYS) styleDefaults[key] = DEFAULT_TEXT_STYLE[key]
  const introEffect = oldPreset === 'slide-up' || oldPreset === 'slide-down' ? oldPreset : 'fade'
  return fill(fill(out, styleDefaults), {
    intro: { effect: introEffect, durationInFrames: round(fps * 0.5), easing: 'easeOut' },
    outro: { effect: 'fade', durationInFrames: round(fps * 0.4), easing: 'easeIn' },
  })
}

/** `record` with each missing key set to its default: the same object when nothing was missing. */
function fill(record: Json, defaults: Json): Json {
  let out = record
  for (const [key, value] of Object.entries(defaults)) {
    if (!isMissing(record[key])) continue
    if (out === record) out = { ...record }
    out[key] = value
  }
  return out
}

function isMissing(value: unknown): boolean {
  return value === undefined || value === null
}

function isRecord(value: unknown): value is Json {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}
