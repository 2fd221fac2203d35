// The editor session: what the editor knows apart from the saved document. It lives outside React
// so that each reader subscribes to the one value it shows; a frame shown by the player then
// re-renders the playhead and the time read-out, not every panel that can seek.

export interface SegmentSelection {
  /** The selected camera segment (of the selected device). */
  camera: string | null
  /** The selected background segment. */
  bg: string | null
  /**
   * 0 while no camera segment is selected or the selected one was chosen for the user (the one
   * under the playhead); a new number each time the user picks one.
   */
  pick: number
}

export interface SessionState {
  currentFrame: number
  playing: boolean
  /** A player is mounted and its handle is set. */
  playerReady: boolean
  /** Replaced only when the selection changes, so readers can compare it by identity. */
  selection: SegmentSelection
}

export interface EditorSession {
  get(): SessionState
  subscribe(listener: () => void): () => void
  setFrame(frame: number): void
  setPlaying(playing: boolean): void
  setPlayerReady(ready: boolean): void
  /** A non-empty id clears the background segment selection; `picked` is false for an automatic choice. */
  selectCameraSegment(id: string | null, picked?: boolean): void
  /** A non-empty id clears the camera segment selection. */
  selectBgSegment(id: string | null): void
  clearSegmentSelection(): void
}

const NO_SELECTION: SegmentSelection = { camera: null, bg: null, pick: 0 }

export function createEditorSession(initial: Partial<SessionState> = {}): EditorSession {
  let state: SessionState = { currentFrame: 0, playing: false, playerReady: false, selection: NO_SELECTION, ...initial }
  const listeners = new Set<() => void>()
  const set = (patch: Partial<SessionState>) => {
    const next = { ...state, ...patch }
    if ((Object.keys(patch) as (keyof SessionState)[]).every((k) => Object.is(next[k], state[k]))) return
    state = next
    for (const listener of [...listeners]) listener()
  }
  let picks = 0
  const select = (selection: SegmentSelection) => {
    const s = state.selection
    if (s.camera !== selection.camera || s.bg !== selection.bg || s.pick !== selection.pick) set({ selection })
  }
  return {
    get: () => state,
    subscribe(listener) {
      listeners.add(listener)
      return () => void listeners.delete(listener)
    },
    setFrame: (currentFrame) => set({ currentFrame }),
    setPlaying: (playing) => set({ playing }),
    setPlayerReady: (playerReady) => set({ playerReady }),
    selectCameraSegment: (id, picked = true) => select({ camera: id, bg: id ? null : state.selection.bg, pick: id && picked ? ++picks : 0 }),
    selectBgSegment: (id) => select(id ? { camera: null, bg: id, pick: 0 } : { ...state.selection, bg: null }),
    clearSegmentSelection: () => select(NO_SELECTION),
  }
}
