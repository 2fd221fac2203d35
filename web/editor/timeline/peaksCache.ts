// Waveform peaks of audio assets, loaded once per page and shared by every bar of the same asset.
import type { Peaks } from '@/model/records'
import { getAsset, readAssetBlob, readPeaks, writePeaks } from '@/storage'
import { computePeaks } from '@/editor/session'

export type PeaksEntry = 'pending' | 'none' | Pick<Peaks, 'peaks' | 'peaksPerSec'>

const cache = new Map<string, PeaksEntry>()
const listeners = new Map<string, Set<() => void>>()

export const peaksKey = (projectId: string, assetId: string) => `${projectId}/${assetId}`

export function cachedPeaks(projectId: string, assetId: string): PeaksEntry | undefined {
  return cache.get(peaksKey(projectId, assetId))
}

export function subscribePeaks(projectId: string, assetId: string, listener: () => void): () => void {
  const key = peaksKey(projectId, assetId)
  const set = listeners.get(key) ?? new Set()
  listeners.set(key, set)
  set.add(listener)
  return () => set.delete(listener)
}

export async function loadPeaks(projectId: string, assetId: string): Promise<Pick<Peaks, 'peaks' | 'peaksPerSec'> | null> {
  const stored = await readPeaks(projectId, assetId)
  if (stored) return { peaks: stored.peaks, peaksPerSec: stored.peaksPerSec }
  const asset = await getAsset(assetId, projectId)
  if (!asset || asset.kind !== 'audio') return null
  const blob = await readAssetBlob(asset)
  const result = await computePeaks(await blob.arrayBuffer())
  if (result.peaks.length === 0) return null
  try {
    await writePeaks(projectId, assetId, result)
  } catch (error) {
    console.warn('failed to persist computed peaks', error)
  }
  return result
}

/** Starts loading a key once; later calls wait for the same result. */
export function ensurePeaks(projectId: string, assetId: string): void {
  const key = peaksKey(projectId, assetId)
  if (cache.has(key)) return
  cache.set(key, 'pending')
  void loadPeaks(projectId, assetId)
    .catch((error) => {
      console.warn('failed to load peaks', error)
      return null
    })
    .then((result) => {
      cache.set(key, result ?? 'none')
      for (const listener of listeners.get(key) ?? []) listener()
    })
}
