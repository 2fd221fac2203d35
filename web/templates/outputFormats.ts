/** Canvas size presets per publishing platform. A preset only sets the project's resolution. */

export type PlatformId = 'tiktok' | 'instagram' | 'x' | 'appstore' | 'youtube'

export type OutputFormatId =
  | 'tiktok'
  | 'instagram-reel'
  | 'instagram-feed'
  | 'instagram-square'
  | 'x-landscape'
  | 'x-square'
  | 'appstore-portrait'
  | 'appstore-landscape'
  | 'youtube'

export interface OutputFormatPreset {
  id: OutputFormatId
  name: string
  platform: PlatformId
  /** Aspect ratio or device, a middle dot and the size. */
  hint: string
  width: number
  height: number
}

/** In offering order; the first is the default of a new project. */
export const OUTPUT_FORMATS: readonly OutputFormatPreset[] = [
  { id: 'tiktok', name: 'TikTok', platform: 'tiktok', hint: '9:16 · 1080×1920', width: 1080, height: 1920 },
  { id: 'instagram-reel', name: 'Reel / Story', platform: 'instagram', hint: '9:16 · 1080×1920', width: 1080, height: 1920 },
  { id: 'instagram-feed', name: 'Feed', platform: 'instagram', hint: '4:5 · 1080×1350', width: 1080, height: 1350 },
  { id: 'instagram-square', name: 'Square', platform: 'instagram', hint: '1:1 · 1080×1080', width: 1080, height: 1080 },
  { id: 'x-landscape', name: 'X Landscape', platform: 'x', hint: '16:9 · 1920×1080', width: 1920, height: 1080 },
  { id: 'x-square', name: 'X Square', platform: 'x', hint: '1:1 · 1080×1080', width: 1080, height: 1080 },
  { id: 'appstore-portrait', name: 'App Store Portrait', platform: 'appstore', hint: 'iPhone · 886×1920', width: 886, height: 1920 },
  { id: 'appstore-landscape', name: 'App Store Landscape', platform: 'appstore', hint: 'iPhone · 1920×886', width: 1920, height: 886 },
  { id: 'youtube', name: 'YouTube', platform: 'youtube', hint: '16:9 · 1920×1080', width: 1920, height: 1080 },
]

export const PLATFORM_LABELS: Readonly<Record<PlatformId, string>> = {
  tiktok: 'TikTok',
  instagram: 'Instagram',
  x: 'X',
  appstore: 'App Store',
  youtube: 'YouTube',
}

export const PLATFORM_ORDER: readonly PlatformId[] = ['tiktok', 'instagram', 'x', 'appstore', 'youtube']

/** The first preset of exactly this size, or null; shared sizes resolve to the earlier preset. */
export function findOutputFormat(width: number, height: number): OutputFormatPreset | null {
  return OUTPUT_FORMATS.find((f) => f.width === width && f.height === height) ?? null
}

/** Each platform, in PLATFORM_ORDER, with its presets in table order (possibly none). */
export function outputFormatsByPlatform(): Map<PlatformId, OutputFormatPreset[]> {
  const groups = new Map<PlatformId, OutputFormatPreset[]>(PLATFORM_ORDER.map((p) => [p, []]))
  for (const format of OUTPUT_FORMATS) groups.get(format.platform)?.push(format)
  return groups
}
