import { newId } from '@/model/ids'
import { useProjectStore } from '@/store/useProjectStore'
import { remove } from '@/platform/fs'
import { addAssetFromFile, deleteAsset, writeCursorTrack, type Asset } from '@/storage'
import { recordingLengthFrames, toCursorTrack } from './cursorTrack'
import type { RecordingResult } from './types'

type ProjectStoreApi = Pick<typeof useProjectStore, 'getState'>

export interface ImportOptions {
  /** The store holding the open project (the page's one by default). */
  store?: ProjectStoreApi
  now?: () => number
}

/** The device a new recording goes into: the first in layer order, or a new phone. */
const NEW_DEVICE_MOCKUP = 'iphone-15'

/**
 * Brings a finished recording into the open project: its MP4 becomes a video asset (copied into
 * the project on disk, never through the page), its mouse data a cursor track at the project's
 * frame rate, and a screen-recording layer plays it inside the first device, or a new one.
 * Answers the device's id.
 *
 * The temporary recording is removed only once everything is in place. A failure on the way
 * undoes what this import had already written, so the project holds no asset without its layer
 * or cursor track, and the recording stays where it was for another attempt.
 */
export async function importRecording(result: RecordingResult, options: ImportOptions = {}): Promise<string> {
  const store = options.store ?? useProjectStore
  const now = (options.now ?? Date.now)()
  const project = store.getState().project
  if (!project) throw new Error('No project loaded')
  const projectId = project.id

  const asset: Asset = {
    id: newId(),
    projectId,
    kind: 'video',
    subKind: 'screen-recording',
    name: `Recording ${new Date(now).toLocaleString()}`,
    mimeType: 'video/mp4',
    ext: 'mp4',
    durationSec: result.durationMs / 1000,
    width: result.width,
    height: result.height,
    createdAt: now,
  }
  await addAssetFromFile(asset, result.outputPath)

  let layerId: string | undefined
  let deviceId: string
  try {
    await writeCursorTrack(projectId, asset.id, toCursorTrack(result, project.fps))

    // The user may have opened another project meanwhile; the asset lives in the first one.
    if (store.getState().project?.id !== projectId) throw new Error('The project was closed during the import')
    const state = store.getState()
    const length = recordingLengthFrames(result.durationMs, state.project!.fps)
    layerId = state.addScreenRecordingLayer(
      asset.id,
      length,
      { recordedWidth: result.width, recordedHeight: result.height, recordedFps: result.fps },
      asset.name,
    )
    const device = store.getState().project?.layers.find((l) => l.type === 'device')
    if (device) {
      state.attachVideoToDevice(device.id, layerId)
      deviceId = device.id
    } else {
      deviceId = state.addDeviceLayer(NEW_DEVICE_MOCKUP, layerId)
    }
  } catch (error) {
    await rollBack(store, projectId, asset.id, layerId)
    throw error
  }

  try {
    await remove(result.outputPath)
  } catch (error) {
    console.warn('failed to delete temp recording', error)
  }
  return deviceId
}

/** Takes back the layer (when it was added) and the asset with its files. */
async function rollBack(store: ProjectStoreApi, projectId: string, assetId: string, layerId: string | undefined) {
  const state = store.getState()
  if (layerId && state.project?.id === projectId) state.removeLayer(layerId)
  try {
    await deleteAsset(projectId, assetId)
  } catch (error) {
    console.warn(`failed to remove the partly imported recording ${assetId}`, error)
  }
}
