import { useEffect } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { usePlayer } from '@/editor/preview/PlayerContext'
import { handleShortcutKey, isSaveKey } from './shortcutKeys'

/** Installs the editor's key commands on the window; draws nothing. */
export function KeyboardShortcuts() {
  useKeyboardShortcuts()
  return null
}

export function useKeyboardShortcuts() {
  const { playerRef, seek, selectedSegmentId, selectSegment, cameraSegmentPick } = usePlayer()
  // a segment chosen for the user under the playhead is not one Delete may remove
  const pickedSegmentId = cameraSegmentPick > 0 ? selectedSegmentId : null
  useEffect(() => {
    // read at the moment of the press, so a key acts on the project as it is now
    const handle = (e: KeyboardEvent) => handleShortcutKey(e, { store: useProjectStore.getState(), player: playerRef.current, seek, selectedSegmentId: pickedSegmentId, selectSegment })
    const onKey = (e: KeyboardEvent) => void (isSaveKey(e) || handle(e))
    // Ctrl+S is taken on the way down, before a field can stop it
    const onSaveKey = (e: KeyboardEvent) => void (isSaveKey(e) && handle(e))
    window.addEventListener('keydown', onKey)
    window.addEventListener('keydown', onSaveKey, true)
    return () => {
      window.removeEventListener('keydown', onKey)
      window.removeEventListener('keydown', onSaveKey, true)
    }
  }, [playerRef, seek, pickedSegmentId, selectSegment])
}
