import { useEffect } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { useEditorSession, usePlayerHandle, useSessionActions } from '@/editor/session'
import { handleShortcutKey, isSaveKey } from './shortcutKeys'

/** Installs the editor's key commands on the window; draws nothing. */
export function KeyboardShortcuts() {
  useKeyboardShortcuts()
  return null
}

export function useKeyboardShortcuts() {
  const { playerRef } = usePlayerHandle()
  const session = useEditorSession()
  const { seek, selectCameraSegment } = useSessionActions()
  useEffect(() => {
    // read at the moment of the press, so a key acts on the project as it is now
    const handle = (e: KeyboardEvent) => {
      // a segment chosen for the user under the playhead is not one Delete may remove
      const { camera, pick } = session.get().selection
      return handleShortcutKey(e, { store: useProjectStore.getState(), player: playerRef.current, seek, selectedSegmentId: pick > 0 ? camera : null, selectSegment: selectCameraSegment })
    }
    const onKey = (e: KeyboardEvent) => void (isSaveKey(e) || handle(e))
    // Ctrl+S is taken on the way down, before a field can stop it
    const onSaveKey = (e: KeyboardEvent) => void (isSaveKey(e) && handle(e))
    window.addEventListener('keydown', onKey)
    window.addEventListener('keydown', onSaveKey, true)
    return () => {
      window.removeEventListener('keydown', onKey)
      window.removeEventListener('keydown', onSaveKey, true)
    }
  }, [playerRef, session, seek, selectCameraSegment])
}
