import { useEffect } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { useEditorSession, usePlayerHandle, useSessionActions } from '@/editor/session'
import { handleShortcutKey } from './shortcutKeys'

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
    const onKey = (e: KeyboardEvent) => {
      // read at the moment of the press, so a key acts on the project as it is now
      const selectedSegmentId = session.get().selection.camera
      handleShortcutKey(e, { store: useProjectStore.getState(), player: playerRef.current, seek, selectedSegmentId, selectSegment: selectCameraSegment })
    }
    window.addEventListener('keydown', onKey)
    return () => window.removeEventListener('keydown', onKey)
  }, [playerRef, session, seek, selectCameraSegment])
}
