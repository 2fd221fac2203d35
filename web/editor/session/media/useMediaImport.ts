import { useCallback } from 'react'
import { newId } from '@/model/ids'
import { addAssetRecord, assetUrl, discardAssetMedia, setAssetPalette, writeAssetMedia, writePeaks } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { closeToast, toast, updateToast } from '@/ui/Toast'
import { computePeaks } from './computePeaks'
import { importMedia, type ImportSource, type MediaImportDeps } from './importMedia'
import { readAudioDuration, readImageSize, readVideoMetadata } from './mediaElements'
import { samplePalette } from './samplePalette'

const copyToasts = new Map<string, string>()

function showProgress(name: string, done: number | null, finished?: boolean) {
  const id = copyToasts.get(name)
  if (finished) {
    if (id) closeToast(id)
    copyToasts.delete(name)
    return
  }
  const title = done === null ? `Copying ${name}…` : `Copying ${name}… ${Math.floor(done * 100)}%`
  if (id) updateToast(id, title)
  else copyToasts.set(name, toast(title))
}

const pageDeps: MediaImportDeps = {
  getStore: () => useProjectStore.getState(),
  newId,
  now: () => Date.now(),
  readVideoMetadata,
  readAudioDuration,
  readImageSize,
  computePeaks: (bytes) => computePeaks(bytes),
  samplePalette: (source) => samplePalette(source),
  writeAssetMedia,
  addAssetRecord,
  discardAssetMedia,
  assetUrl,
  writePeaks,
  setAssetPalette,
  report: (message) => toast(message, { kind: 'error' }),
  progress: showProgress,
}

/** The editor's one way in for media files; answers when every file is done. */
export function useMediaImport(): (sources: readonly ImportSource[]) => Promise<void> {
  return useCallback(async (sources) => {
    if (!useProjectStore.getState().project) return
    await importMedia(sources, pageDeps)
  }, [])
}
