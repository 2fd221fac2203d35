import { createContext, useContext, useMemo, useState, useSyncExternalStore, type ReactNode, type RefObject } from 'react'
import type { PlayerListener, PlayerRef } from '@/motion/player'
import { createEditorSession, type EditorSession, type SegmentSelection, type SessionState } from './editorSession'

/** The session's handles; none of them changes while the editor is open. */
interface SessionHandles {
  session: EditorSession
  playerRef: RefObject<PlayerRef | null>
  /** The preview's ref callback: follows the player's frames and play state. */
  setPlayerRef(handle: PlayerRef | null): void
  actions: SessionActions
}

export interface SessionActions {
  setCurrentFrame(frame: number): void
  /** Shows `frame` in the player (when there is one) and makes it the current frame at once. */
  seek(frame: number): void
  /** A non-empty id clears the background segment selection; `picked` is false for an automatic choice. */
  selectCameraSegment(id: string | null, picked?: boolean): void
  /** A non-empty id clears the camera segment selection. */
  selectBgSegment(id: string | null): void
  clearSegmentSelection(): void
}

const SessionContext = createContext<SessionHandles | null>(null)

export function EditorSessionProvider({ children }: { children: ReactNode }) {
  const [handles] = useState<SessionHandles>(() => {
    const session = createEditorSession()
    const playerRef: { current: PlayerRef | null } = { current: null }
    let detach = () => {}
    const setPlayerRef = (handle: PlayerRef | null) => {
      detach()
      playerRef.current = handle
      if (handle) {
        const onFrame: PlayerListener = (e) => session.setFrame(e.detail.frame)
        const onPlay = () => session.setPlaying(true)
        const onPause = () => session.setPlaying(false)
        handle.addEventListener('frameupdate', onFrame)
        handle.addEventListener('play', onPlay)
        handle.addEventListener('pause', onPause)
        detach = () => {
          handle.removeEventListener('frameupdate', onFrame)
          handle.removeEventListener('play', onPlay)
          handle.removeEventListener('pause', onPause)
        }
      } else detach = () => {}
      session.setPlaying(handle?.isPlaying() ?? false)
      session.setPlayerReady(handle !== null)
    }
    const actions: SessionActions = {
      setCurrentFrame: session.setFrame,
      seek(frame) {
        playerRef.current?.seekTo(frame)
        session.setFrame(frame)
      },
      selectCameraSegment: session.selectCameraSegment,
      selectBgSegment: session.selectBgSegment,
      clearSegmentSelection: session.clearSegmentSelection,
    }
    return { session, playerRef, setPlayerRef, actions }
  })
  return <SessionContext.Provider value={handles}>{children}</SessionContext.Provider>
}

function useHandles(): SessionHandles {
  const value = useContext(SessionContext)
  if (!value) throw new Error('the editor session is read inside EditorSessionProvider only')
  return value
}

/** The session itself, for reading a value at the moment a callback runs (`get().currentFrame`). */
export const useEditorSession = (): EditorSession => useHandles().session

/** One value of the session; the caller re-renders only when that value changes (compared with `Object.is`). */
export function useSessionValue<T>(select: (state: SessionState) => T): T {
  const { session } = useHandles()
  return useSyncExternalStore(session.subscribe, () => select(session.get()))
}

export const useCurrentFrame = (): number => useSessionValue((s) => s.currentFrame)
/** Something derived from the current frame; re-renders only when the derived value changes. */
export const useFrameValue = <T,>(derive: (frame: number) => T): T => useSessionValue((s) => derive(s.currentFrame))
export const useIsPlaying = (): boolean => useSessionValue((s) => s.playing)
export const usePlayerReady = (): boolean => useSessionValue((s) => s.playerReady)
export const useSegmentSelection = (): SegmentSelection => useSessionValue((s) => s.selection)
/** Seeking and selecting; the object never changes. */
export const useSessionActions = (): SessionActions => useHandles().actions
/** The player's handle (filled while a preview is mounted) and the preview's ref callback. */
export function usePlayerHandle(): { playerRef: RefObject<PlayerRef | null>; setPlayerRef(handle: PlayerRef | null): void } {
  const { playerRef, setPlayerRef } = useHandles()
  return useMemo(() => ({ playerRef, setPlayerRef }), [playerRef, setPlayerRef])
}

/** Everything about the preview in one value: the player, the shown frame and the segment selection. */
export interface PlayerContextValue extends SessionActions {
  playerRef: RefObject<PlayerRef | null>
  setPlayerRef(handle: PlayerRef | null): void
  playerReady: boolean
  currentFrame: number
  playing: boolean
  selectedCameraSegmentId: string | null
  selectedBgSegmentId: string | null
  /** See `SegmentSelection.pick`. */
  cameraSegmentPick: number
  /** Same as `selectedCameraSegmentId`. */
  selectedSegmentId: string | null
  /** Same as `selectCameraSegment`. */
  selectSegment(id: string | null, picked?: boolean): void
}

/**
 * The whole session in one value. Its reader re-renders on every frame the player shows: a panel
 * that does not show the frame reads the narrow hooks above instead.
 */
export function usePlayer(): PlayerContextValue {
  const { session, playerRef, setPlayerRef, actions } = useHandles()
  const state = useSyncExternalStore(session.subscribe, session.get)
  return useMemo(
    () => ({
      ...actions,
      playerRef,
      setPlayerRef,
      playerReady: state.playerReady,
      currentFrame: state.currentFrame,
      playing: state.playing,
      selectedCameraSegmentId: state.selection.camera,
      selectedBgSegmentId: state.selection.bg,
      cameraSegmentPick: state.selection.pick,
      selectedSegmentId: state.selection.camera,
      selectSegment: actions.selectCameraSegment,
    }),
    [actions, playerRef, setPlayerRef, state],
  )
}

