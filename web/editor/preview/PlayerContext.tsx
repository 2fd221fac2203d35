import { createContext, useCallback, useContext, useMemo, useRef, useState, type ReactNode, type RefObject } from 'react'
import type { PlayerRef } from '@/motion/player'

/** What the editor's panels share about the preview: the player, the shown frame and the segment selection. */
export interface PlayerContextValue {
  playerRef: RefObject<PlayerRef | null>
  setPlayerRef(handle: PlayerRef | null): void
  playerReady: boolean
  currentFrame: number
  setCurrentFrame(frame: number): void
  /** Shows `frame` in the player (when there is one) and makes it the current frame at once. */
  seek(frame: number): void
  selectedCameraSegmentId: string | null
  selectedBgSegmentId: string | null
  /**
   * 0 while no camera segment is selected or the selected one was chosen for the user (the one
   * under the playhead); a new number each time the user picks one.
   */
  cameraSegmentPick: number
  /** A non-empty id clears the background segment selection; `picked` is false for an automatic choice. */
  selectCameraSegment(id: string | null, picked?: boolean): void
  /** A non-empty id clears the camera segment selection. */
  selectBgSegment(id: string | null): void
  clearSegmentSelection(): void
  /** Same as `selectedCameraSegmentId`. */
  selectedSegmentId: string | null
  /** Same as `selectCameraSegment`. */
  selectSegment(id: string | null, picked?: boolean): void
}

export const PlayerContext = createContext<PlayerContextValue | null>(null)

export function PlayerProvider({ children }: { children: ReactNode }) {
  const playerRef = useRef<PlayerRef | null>(null)
  const [playerReady, setPlayerReady] = useState(false)
  const [currentFrame, setCurrentFrame] = useState(0)
  const [selection, setSelection] = useState<{ camera: string | null; bg: string | null; pick: number }>({ camera: null, bg: null, pick: 0 })
  const picks = useRef(0)

  const setPlayerRef = useCallback((handle: PlayerRef | null) => {
    playerRef.current = handle
    setPlayerReady(handle !== null)
  }, [])
  const seek = useCallback((frame: number) => {
    playerRef.current?.seekTo(frame)
    setCurrentFrame(frame)
  }, [])
  const selectCameraSegment = useCallback((id: string | null, picked = true) => {
    const pick = id && picked ? ++picks.current : 0
    setSelection((s) => ({ camera: id, bg: id ? null : s.bg, pick }))
  }, [])
  const selectBgSegment = useCallback((id: string | null) => setSelection((s) => (id ? { camera: null, bg: id, pick: 0 } : { ...s, bg: null })), [])
  const clearSegmentSelection = useCallback(() => setSelection({ camera: null, bg: null, pick: 0 }), [])

  const value = useMemo<PlayerContextValue>(
    () => ({
      playerRef,
      setPlayerRef,
      playerReady,
      currentFrame,
      setCurrentFrame,
      seek,
      selectedCameraSegmentId: selection.camera,
      selectedBgSegmentId: selection.bg,
      cameraSegmentPick: selection.pick,
      selectCameraSegment,
      selectBgSegment,
      clearSegmentSelection,
      selectedSegmentId: selection.camera,
      selectSegment: selectCameraSegment,
    }),
    [setPlayerRef, playerReady, currentFrame, seek, selection, selectCameraSegment, selectBgSegment, clearSegmentSelection],
  )
  return <PlayerContext.Provider value={value}>{children}</PlayerContext.Provider>
}

export function usePlayer(): PlayerContextValue {
  const value = useContext(PlayerContext)
  if (!value) throw new Error('usePlayer must be used inside PlayerProvider')
  return value
}
