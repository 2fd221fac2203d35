import type { Background, Project } from '@/model/project'
import type { BackgroundPreset, DynamicBackgroundKind } from '@/model/presets/backgrounds'
import type { Asset } from '@/model/records'
import { getAsset, listAssets, readAssetBlob, setAssetPalette } from '@/storage'
import { paletteBackground } from './media/palette'
import { samplePalette } from './media/samplePalette'

/** A video's palette, sampled and stored on the asset the first time it is needed; empty when none can be had. */
export async function ensureAssetPalette(asset: Asset): Promise<string[]> {
  if (asset.palette?.length) return asset.palette
  const palette = await samplePalette(await readAssetBlob(asset))
  if (palette.length > 0) await setAssetPalette(asset.projectId, asset.id, palette)
  return palette
}

const effect = (kind: 'video-bg' | 'image-bg', assetId: string, blur: number): Background => ({
  kind: 'effect',
  effect: { kind, assetId, blur },
  seed: Math.floor(Math.random() * 2147483647),
  baseColor: '#000000',
  opacity: 1,
})

/** Turns a dynamic preset into a background built from the project's own media; undefined when the project has none that fits. */
export async function resolveDynamicBackground(kind: DynamicBackgroundKind, project: Pick<Project, 'id' | 'layers'>): Promise<Background | undefined> {
  const assets = await listAssets(project.id)
  const firstOf = (k: Asset['kind']) => assets.find((a) => a.kind === k)
  switch (kind) {
    case 'video-bg': {
      let video = firstOf('video')
      if (!video) {
        const layer = project.layers.find((l) => l.type === 'video' && l.assetId)
        if (layer?.type === 'video') video = await getAsset(layer.assetId, project.id)
      }
      return video ? effect('video-bg', video.id, 24) : undefined
    }
    case 'image-bg': {
      const image = firstOf('image')
      return image ? effect('image-bg', image.id, 0) : undefined
    }
    case 'adaptive': {
      const video = firstOf('video')
      if (!video) return undefined
      const palette = await ensureAssetPalette(video)
      return palette.length > 0 ? paletteBackground(palette) : undefined
    }
    default:
      return undefined
  }
}

/** The background a picked preset stands for: its own, or one resolved from the project; undefined when none can be had. */
export async function presetBackground(preset: BackgroundPreset, project: Pick<Project, 'id' | 'layers'>): Promise<Background | undefined> {
  return preset.dynamic ? resolveDynamicBackground(preset.dynamic, project).catch(() => undefined) : preset.background
}
