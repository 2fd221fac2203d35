import { useEffect, useMemo, useState } from 'react'
import type { Layer } from '@/model/project'
import type { CursorTrack } from '@/model/records'
import { onAssetsChanged, readCursorTrack } from '@/storage'

const NONE: Record<string, CursorTrack> = {}

/** The sorted asset ids of the screen recordings among the layers, as one key. */
export const cursorTrackKey = (layers: readonly Layer[]) =>
  [...new Set(layers.flatMap((l) => (l.type === 'screen-recording' ? [l.assetId] : [])))].sort().join(',')

/** The mouse tracks of the project's screen recordings by asset id; missing tracks are left out. */
export function useCursorTracks(projectId: string | null | undefined, layers: readonly Layer[]): { tracks: Record<string, CursorTrack> } {
  const key = useMemo(() => cursorTrackKey(layers), [layers])
  const [tracks, setTracks] = useState(NONE)
  const [reload, setReload] = useState(0)

  useEffect(() => {
    if (!projectId || !key) {
      setTracks(NONE)
      return
    }
    let current = true
    void (async () => {
      const next: Record<string, CursorTrack> = {}
      for (const id of key.split(',')) {
        const track = await readCursorTrack(projectId, id)
        if (track) next[id] = track
      }
      if (current) setTracks(next)
    })()
    return () => {
      current = false
    }
  }, [projectId, key, reload])

  useEffect(() => {
    if (!projectId) return
    return onAssetsChanged((changed) => {
      if (changed === projectId) setReload((n) => n + 1)
    })
  }, [projectId])

  return { tracks }
}
