import { round } from '@/model/math'
import type { Asset, AssetKind } from '@/model/records'
import { assetExtension, type AssetMediaSource } from '@/storage'
import type { ProjectStore } from '@/store/useProjectStore'
import type { WaveformPeaks } from './computePeaks'
import { mediaKindOf, mimeTypeFromName } from './fileExtension'
import type { MediaSource, VideoMetadata } from './mediaElements'

/** A file to import: a dropped or picked blob, or a path the native dialog gave (copied by the host). */
export interface ImportSource {
  name: string
  /** MIME type. */
  type: string
  blob?: Blob
  path?: string
}

export const sourceFromFile = (file: File): ImportSource => ({ name: file.name, type: file.type, blob: file })

export function sourceFromPath(path: string): ImportSource {
  const name = path.slice(path.lastIndexOf('/') + 1)
  return { name, type: mimeTypeFromName(name), path }
}

/** Everything the import touches, so tests can run it on a memory file system without media elements. */
export interface MediaImportDeps {
  getStore(): ProjectStore
  newId(): string
  now(): number
  readVideoMetadata(source: MediaSource): Promise<VideoMetadata>
  readAudioDuration(source: MediaSource): Promise<number>
  readImageSize(source: MediaSource): Promise<{ width: number; height: number }>
  computePeaks(bytes: Uint8Array): Promise<WaveformPeaks>
  samplePalette(source: MediaSource): Promise<string[]>
  writeAssetMedia(asset: Pick<Asset, 'projectId' | 'id' | 'ext'>, source: AssetMediaSource, onProgress?: (written: number, total: number) => void): Promise<void>
  addAssetRecord(asset: Asset): Promise<void>
  discardAssetMedia(asset: Pick<Asset, 'projectId' | 'id' | 'ext'>): Promise<void>
  /** URL of a stored asset's media. */
  assetUrl(asset: Asset): Promise<string>
  writePeaks(projectId: string, assetId: string, peaks: WaveformPeaks): Promise<void>
  setAssetPalette(projectId: string, assetId: string, palette: string[]): Promise<void>
  /** Tells the user something went wrong. */
  report(message: string): void
  /** Progress of a long copy: `done` is a fraction 0–1, or null while unknown; called with `finished` at the end. */
  progress(name: string, done: number | null, finished?: boolean): void
}

/** Length in frames of a clip: at least one frame. */
export const clipFrames = (durationSec: number, fps: number) => Math.max(1, round(durationSec * fps))

/** The asset record's media facts, read from the source before or after it is stored. */
interface MediaFacts {
  durationSec: number
  width?: number
  height?: number
}

async function readFacts(kind: AssetKind, media: MediaSource, d: MediaImportDeps): Promise<MediaFacts> {
  if (kind === 'video') return d.readVideoMetadata(media)
  if (kind === 'audio') return { durationSec: await d.readAudioDuration(media) }
  return { ...(await d.readImageSize(media)), durationSec: 0 }
}

/** Files above this size show their copy progress. */
const PROGRESS_FROM_BYTES = 16 * 1024 * 1024

class Skip extends Error {}

/**
 * Imports files one after another into the open project: each is stored as an asset and put to
 * use (a video into the first device, or a new "iphone-15"; audio as music; an image as the
 * background of an empty project). A file that fails is reported and the next one is still tried;
 * files that cannot be used are skipped.
 */
export async function importMedia(sources: readonly ImportSource[], d: MediaImportDeps): Promise<void> {
  for (const source of sources) {
    try {
      await importOne(source, d)
    } catch (error) {
      if (error instanceof Skip) continue
      const why = error instanceof Error ? error.message : String(error)
      d.report(`Could not import ${source.name}: ${why}`)
    }
  }
}

async function importOne(source: ImportSource, d: MediaImportDeps): Promise<void> {
  const kind = mediaKindOf(source.type)
  const project = d.getStore().project
  if (!kind || !project) throw new Skip()
  const id = d.newId()
  const ext = assetExtension(source.name, source.type)
  const place = { projectId: project.id, id, ext }

  // A dropped file is read in place before anything is written; a picked path is copied in first
  // and read from its stored copy (the page cannot read the user's files directly).
  let facts: MediaFacts
  let storedUrl: string | undefined
  if (source.blob) {
    facts = await readFactsOrSkip(kind, source.blob, source, d)
    await copyIn(place, { blob: source.blob }, source, d)
  } else if (source.path) {
    await copyIn(place, { path: source.path }, source, d)
    storedUrl = await d.assetUrl({ ...place, kind, name: source.name, mimeType: source.type, durationSec: 0, createdAt: 0 })
    try {
      facts = await readFactsOrSkip(kind, storedUrl, source, d)
    } catch (error) {
      await d.discardAssetMedia(place)
      throw error
    }
  } else {
    throw new Skip()
  }

  let peaks: WaveformPeaks | undefined
  if (kind === 'audio') {
    try {
      const bytes = source.blob ? new Uint8Array(await source.blob.arrayBuffer()) : new Uint8Array(await (await fetch(storedUrl!)).arrayBuffer())
      peaks = await d.computePeaks(bytes)
    } catch (error) {
      console.warn('failed to compute audio peaks', error)
    }
  }

  const asset: Asset = {
    id,
    projectId: project.id,
    kind,
    name: source.name,
    mimeType: source.type,
    ext,
    durationSec: facts.durationSec,
    ...(kind === 'audio' ? {} : { width: facts.width ?? 0, height: facts.height ?? 0 }),
    ...(peaks ? { peaksPerSec: peaks.peaksPerSec } : {}),
    createdAt: d.now(),
  }
  await d.addAssetRecord(asset)
  if (peaks) {
    try {
      await d.writePeaks(project.id, id, peaks)
    } catch (error) {
      console.warn('failed to persist audio peaks', error)
    }
  }
  placeAsset(asset, source, storedUrl, d)
}

async function readFactsOrSkip(kind: AssetKind, media: MediaSource, source: ImportSource, d: MediaImportDeps): Promise<MediaFacts> {
  let facts: MediaFacts
  try {
    facts = await readFacts(kind, media, d)
  } catch (error) {
    console.warn(`skipped ${source.name}: unreadable video`, error)
    throw new Skip()
  }
  // Without a length a clip would run for ever; such files (often browser-made WebM) are refused.
  if (kind === 'video' && !(Number.isFinite(facts.durationSec) && facts.durationSec > 0)) {
    d.report(`Could not import ${source.name}: its length cannot be read.`)
    throw new Skip()
  }
  return facts
}

async function copyIn(place: Pick<Asset, 'projectId' | 'id' | 'ext'>, media: AssetMediaSource, source: ImportSource, d: MediaImportDeps) {
  const large = 'path' in media || (source.blob?.size ?? 0) >= PROGRESS_FROM_BYTES
  if (large) d.progress(source.name, 'path' in media ? null : 0)
  try {
    await d.writeAssetMedia(place, media, large ? (written, total) => d.progress(source.name, total ? written / total : 1) : undefined)
  } finally {
    if (large) d.progress(source.name, 1, true)
  }
}

/** Puts a stored asset to use in the project as it is now (earlier files of the same import count). */
function placeAsset(asset: Asset, source: ImportSource, storedUrl: string | undefined, d: MediaImportDeps) {
  const store = d.getStore()
  const project = store.project
  if (!project) return
  const frames = clipFrames(asset.durationSec, project.fps)
  if (asset.kind === 'video') {
    const videoId = store.addVideoLayer(asset.id, frames, asset.name)
    const device = project.layers.find((l) => l.type === 'device')
    if (device) store.attachVideoToDevice(device.id, videoId)
    else store.addDeviceLayer('iphone-15', videoId)
    void d
      .samplePalette(source.blob ?? storedUrl!)
      .then((palette) => (palette.length > 0 ? d.setAssetPalette(asset.projectId, asset.id, palette) : undefined))
      .catch(() => {})
  } else if (asset.kind === 'audio') {
    store.addAudioLayer(asset.id, frames, 'music', asset.name)
  } else if (project.layers.length === 0) {
    store.setBackground({ kind: 'effect', effect: { kind: 'image-bg', assetId: asset.id, blur: 0, fit: 'contain' }, seed: d.now(), opacity: 1 })
  }
}
