import { readJsonRecovering, removeIfExists, writeJsonAtomic } from './atomic'
import { assetsDir, cursorFile, peaksFile } from './paths'
import type { CursorTrack, Peaks } from '@/model/records'

/** Writes a recording's cursor track (the caller supplies the whole record). */
export async function writeCursorTrack(projectId: string, assetId: string, track: CursorTrack): Promise<void> {
  await writeJsonAtomic(cursorFile(projectId, assetId), track, assetsDir(projectId))
}

/** The cursor track, or undefined when it is missing, unreadable (warned) or of another version. */
export async function readCursorTrack(projectId: string, assetId: string): Promise<CursorTrack | undefined> {
  try {
    const track = (await readJsonRecovering(cursorFile(projectId, assetId))) as CursorTrack | undefined
    return track?.version === 1 ? track : undefined
  } catch (error) {
    console.warn(`failed to read cursor track ${assetId}`, error)
    return undefined
  }
}

export async function writePeaks(projectId: string, assetId: string, peaks: Pick<Peaks, 'peaksPerSec' | 'peaks'>) {
  const record: Peaks = { version: 1, peaksPerSec: peaks.peaksPerSec, peaks: peaks.peaks }
  await writeJsonAtomic(peaksFile(projectId, assetId), record, assetsDir(projectId))
}

/** The waveform, or null when it is missing, unreadable (warned) or of another version. */
export async function readPeaks(projectId: string, assetId: string): Promise<Peaks | null> {
  try {
    const peaks = (await readJsonRecovering(peaksFile(projectId, assetId))) as Peaks | undefined
    return peaks?.version === 1 ? peaks : null
  } catch (error) {
    console.warn(`failed to read peaks ${assetId}`, error)
    return null
  }
}

export const removeCursorTrack = (projectId: string, assetId: string) => removeIfExists(cursorFile(projectId, assetId))
export const removePeaks = (projectId: string, assetId: string) => removeIfExists(peaksFile(projectId, assetId))
