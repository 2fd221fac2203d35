import { copyFileAtomic, readJsonRecovering, removeIfExists, writeBlobAtomic, writeBytesAtomic, writeJsonAtomic } from './atomic'
import { assertSafeExt, assertSafeId, isSafeExt, isSafeId } from './ids'
import { TMP_SUFFIX, assetFile, assetListFile, assetsDir, cursorFile } from './paths'
import type { Asset } from '@/model/records'
import { serialized } from './serial'
import { storageFs } from './storageFs'
import { removeCursorTrack, removePeaks } from './sideFiles'

type AssetsListener = (projectId: string) => void
const listeners = new Set<AssetsListener>()

/** Registers a listener told the project id after every change of a project's asset list. */
export function onAssetsChanged(listener: AssetsListener): () => void {
  listeners.add(listener)
  return () => {
    listeners.delete(listener)
  }
}

function notify(projectId: string) {
  for (const listener of [...listeners]) {
    try {
      listener(projectId)
    } catch (error) {
      console.error('assets listener failed', error)
    }
  }
}

/** The project's asset records; empty when the list is missing or unreadable (with a warning). */
export async function listAssets(projectId: string): Promise<Asset[]> {
  try {
    const list = await readJsonRecovering(assetListFile(projectId))
    if (list === undefined) return []
    if (!Array.isArray(list)) throw new Error('assets.json does not hold a list')
    // A record whose id or extension cannot name a file in the assets folder is unusable.
    const usable = (list as Asset[]).filter((a) => isSafeId(a?.id) && isSafeExt(a?.ext))
    if (usable.length < list.length) console.warn(`skipped ${list.length - usable.length} unusable asset records of ${projectId}`)
    // A record belongs to the project whose list holds it: its files are looked up in that folder only.
    return usable.map((a) => (a.projectId === projectId ? a : { ...a, projectId }))
  } catch (error) {
    console.warn(`failed to read assets.json for ${projectId}`, error)
    return []
  }
}

export async function getAsset(assetId: string, projectId: string): Promise<Asset | undefined> {
  return (await listAssets(projectId)).find((a) => a.id === assetId)
}

/**
 * Changes a project's asset list. Updates of one list run one after another, so concurrent
 * changes never lose each other's records, and a list that cannot be read is left as it is:
 * the change fails instead of overwriting it.
 */
async function updateAssetList(projectId: string, change: (list: Asset[]) => Promise<Asset[] | undefined>) {
  const path = assetListFile(projectId)
  const changed = await serialized(`assets:${projectId}`, async () => {
    const stored = await readJsonRecovering(path)
    if (stored !== undefined && !Array.isArray(stored)) throw new Error(`assets.json of ${projectId} does not hold a list`)
    const next = await change((stored as Asset[] | undefined) ?? [])
    if (next === undefined) return false
    await writeJsonAtomic(path, next)
    return true
  })
  if (changed) notify(projectId)
}

/**
 * Stores an asset's media with `writeMedia` and appends its record (replacing a record of the
 * same id). When either step fails, neither the media file nor a partial temporary file is
 * left behind, so a failed import leaves no orphan in the project folder.
 */
async function storeAsset(asset: Asset, writeMedia: (target: string) => Promise<void>): Promise<void> {
  assertSafeId(asset.projectId, 'project')
  assertSafeId(asset.id, 'asset')
  assertSafeExt(asset.ext)
  const target = assetFile(asset.projectId, asset.id, asset.ext)
  try {
    await updateAssetList(asset.projectId, async (list) => {
      await storageFs().mkdir(assetsDir(asset.projectId))
      await writeMedia(target)
      return [...list.filter((a) => a.id !== asset.id), asset]
    })
  } catch (error) {
    await discardAssetMedia(asset)
    throw error
  }
}

/** Stores an asset's media file from bytes in memory and appends its record. */
export function addAsset(asset: Asset, bytes: Uint8Array): Promise<void> {
  return storeAsset(asset, (target) => writeBytesAtomic(target, bytes))
}

/** Where a new asset's media comes from: a file the host copies, or a blob written in pieces. */
export type AssetMediaSource = { path: string } | { blob: Blob }

/**
 * Writes a new asset's media file without listing it yet (an import reads the stored file
 * before it decides to keep it). A blob is written in pieces, so a large file never passes
 * through page memory whole; a path is copied by the host. Nothing partial is left on failure.
 */
export async function writeAssetMedia(
  asset: Pick<Asset, 'projectId' | 'id' | 'ext'>,
  source: AssetMediaSource,
  onProgress?: (written: number, total: number) => void,
): Promise<void> {
  assertSafeId(asset.projectId, 'project')
  assertSafeId(asset.id, 'asset')
  assertSafeExt(asset.ext)
  const target = assetFile(asset.projectId, asset.id, asset.ext)
  await storageFs().mkdir(assetsDir(asset.projectId))
  try {
    if ('path' in source) await copyFileAtomic(source.path, target)
    else await writeBlobAtomic(target, source.blob, onProgress)
  } catch (error) {
    await removeIfExists(target + TMP_SUFFIX).catch(() => {})
    throw error
  }
}

/** Lists an asset whose media `writeAssetMedia` stored; when listing fails the media file is removed. */
export async function addAssetRecord(asset: Asset): Promise<void> {
  try {
    await updateAssetList(asset.projectId, async (list) => [...list.filter((a) => a.id !== asset.id), asset])
  } catch (error) {
    await discardAssetMedia(asset)
    throw error
  }
}

/** Removes the media of an asset that was never listed. */
export async function discardAssetMedia(asset: Pick<Asset, 'projectId' | 'id' | 'ext'>): Promise<void> {
  const target = assetFile(asset.projectId, asset.id, asset.ext)
  await removeIfExists(target + TMP_SUFFIX).catch(() => {})
  await removeIfExists(target).catch(() => {})
}

/**
 * Stores an asset whose media is copied by the host from a file by absolute path (a finished
 * recording, a file chosen in the open dialog), so large media never pass through the page.
 * The source file is never touched.
 */
export function addAssetFromFile(asset: Asset, sourcePath: string): Promise<void> {
  return storeAsset(asset, (target) => copyFileAtomic(sourcePath, target))
}

/** Sets the sampled palette on one record of the list. */
export async function setAssetPalette(projectId: string, assetId: string, palette: string[]): Promise<void> {
  assertSafeId(projectId, 'project')
  await updateAssetList(projectId, async (list) => list.map((a) => (a.id === assetId ? { ...a, palette } : a)))
}

/** Removes an asset's media and side files and its record; an unknown id changes nothing. */
export async function deleteAsset(projectId: string, assetId: string): Promise<void> {
  assertSafeId(projectId, 'project')
  await updateAssetList(projectId, async (list) => {
    const asset = list.find((a) => a.id === assetId)
    if (!asset) return undefined
    assertSafeId(asset.id, 'asset')
    assertSafeExt(asset.ext)
    await removeIfExists(assetFile(projectId, asset.id, asset.ext))
    try {
      await removeCursorTrack(projectId, asset.id)
    } catch (error) {
      console.warn(`failed to delete cursor track for ${assetId}`, error)
    }
    try {
      await removePeaks(projectId, asset.id)
    } catch (error) {
      console.warn(`failed to delete peaks for ${assetId}`, error)
    }
    return list.filter((a) => a.id !== assetId)
  })
}

/** Absolute path of an asset's media file. */
export function assetPath(projectId: string, assetId: string, ext: string): Promise<string> {
  return storageFs().absolutePath(assetFile(projectId, assetId, ext))
}

/** Absolute path of a recording's cursor-track file. */
export function cursorTrackPath(projectId: string, assetId: string): Promise<string> {
  return storageFs().absolutePath(cursorFile(projectId, assetId))
}

/** URL under which the web view loads the asset's media (the asset protocol). */
export async function assetUrl(asset: Asset): Promise<string> {
  return storageFs().fileUrl(await assetPath(asset.projectId, asset.id, asset.ext))
}

/** The asset's media as a blob, fetched through its URL. */
export async function readAssetBlob(asset: Asset): Promise<Blob> {
  const response = await fetch(await assetUrl(asset))
  if (!response.ok) throw new Error(`failed to read asset ${asset.id}: HTTP ${response.status}`)
  return response.blob()
}
