// What a drop from the libraries does to the project: a camera move, a background segment or a layer.
import { round } from '@/model/math'
import type { Background, Layer, Project } from '@/model/project'
import type { DynamicBackgroundKind } from '@/model/presets/backgrounds'
import { BACKGROUND_PRESETS } from '@/model/presets/libraryBackgrounds'
import type { Asset } from '@/model/records'
import type { ProjectStore } from '@/store/useProjectStore'
import { ASSET_DRAG_MIME, BG_PRESET_DRAG_MIME, CAMERA_PRESET_DRAG_MIME } from '@/editor/session'

export type DropKind = 'camera' | 'bg' | 'asset'

export function dropKindOf(types: readonly string[]): DropKind | null {
  if (types.includes(CAMERA_PRESET_DRAG_MIME)) return 'camera'
  if (types.includes(BG_PRESET_DRAG_MIME)) return 'bg'
  if (types.includes(ASSET_DRAG_MIME)) return 'asset'
  return null
}

export const DROP_LABELS: Record<DropKind, string> = { camera: '+ Camera move', bg: '+ Background segment', asset: '+ Layer' }

export interface DropEnv {
  store(): ProjectStore
  getAsset(assetId: string, projectId: string): Promise<Asset | undefined>
  selectSegment(id: string | null): void
  selectBgSegment(id: string | null): void
  selectLayerRow(id: string): void
  now(): number
  resolveDynamicBackground(kind: DynamicBackgroundKind, project: Project): Promise<Background | undefined>
}

/** Applies a drop at `frame`; `read(type)` gives the drag's data of a type ("" when absent). */
export async function applyLibraryDrop(types: readonly string[], read: (type: string) => string, frame: number, env: DropEnv): Promise<void> {
  const project = env.store().project
  if (!project) return
  const kind = dropKindOf(types)
  if (kind === 'camera') {
    const device = project.layers.find((l) => l.type === 'device')
    if (!device) return
    const id = env.store().addCameraSegmentFromPreset(device.id, read(CAMERA_PRESET_DRAG_MIME), frame - device.startFrame)
    if (id) env.selectSegment(id)
    env.store().selectLayer(device.id)
    return
  }
  if (kind === 'bg') {
    const preset = BACKGROUND_PRESETS.find((p) => p.id === read(BG_PRESET_DRAG_MIME))
    if (!preset) return
    // a preset made from the project's own media is worked out now; it has no fixed value
    const background = preset.dynamic ? await env.resolveDynamicBackground(preset.dynamic, project).catch(() => undefined) : preset.background
    if (!background) return
    const id = env.store().addBackgroundSegment(background, frame, preset.name)
    if (id) env.selectBgSegment(id)
    return
  }
  const raw = read(ASSET_DRAG_MIME)
  if (!raw) {
    console.warn('[Timeline drop] no ASSET_DRAG_MIME payload', types)
    return
  }
  let payload: { assetId: string; kind: string }
  try {
    payload = JSON.parse(raw)
  } catch {
    console.warn('[Timeline drop] parse failed')
    return
  }
  const asset = await env.getAsset(payload.assetId, project.id)
  if (!asset) {
    console.warn('[Timeline drop] asset not found', payload)
    return
  }
  console.debug('[Timeline drop] asset', asset.id, asset.kind, asset.durationSec)
  const store = env.store
  const length = Math.max(1, round(asset.durationSec * project.fps))
  if (asset.kind === 'video') {
    const id = store().addVideoLayer(asset.id, length, asset.name)
    if (frame > 0) store().updateLayer(id, { startFrame: frame })
    const device = store().project!.layers.find((l) => l.type === 'device')
    if (device) store().attachVideoToDevice(device.id, id)
    else {
      const deviceId = store().addDeviceLayer('iphone-15', id)
      // the new device begins with its clip, not at the project's start
      store().updateLayer(deviceId, { startFrame: frame, durationInFrames: length })
    }
    lengthenToCover(store, id)
    env.selectLayerRow(id)
  } else if (asset.kind === 'audio') {
    const id = store().addAudioLayer(asset.id, length, 'music', asset.name)
    if (frame > 0) store().updateLayer(id, { startFrame: frame })
    lengthenToCover(store, id)
    env.selectLayerRow(id)
  } else if (asset.kind === 'image') {
    store().setBackground({ kind: 'effect', effect: { kind: 'image-bg', assetId: asset.id, blur: 0, fit: 'contain' }, seed: env.now(), opacity: 1 })
  }
}

/** Lengthens the project, once the clip has its final place, so that the clip ends inside it. */
function lengthenToCover(store: () => ProjectStore, layerId: string) {
  const project = store().project!
  const layer: Layer | undefined = project.layers.find((l) => l.id === layerId)
  if (!layer) return
  const end = layer.startFrame + layer.durationInFrames
  if (end > project.durationInFrames) store().patchProject({ durationInFrames: end })
}
