import { useEffect } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { usePlayer } from '@/editor/preview/PlayerContext'
import { handleShortcutKey } from './shortcutKeys'

/** Installs the editor's key commands on the window; draws nothing. */
export function KeyboardShortcuts() {
  useKeyboardShortcuts()
  return null
}

export function useKeyboardShortcuts() {
  const { playerRef, seek, selectedSegmentId, selectSegment } = usePlayer()
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      // read at the moment of the press, so a key acts on the project as it is now
      handleShortcutKey(e, { store: useProjectStore.getState(), player: playerRef.current, seek, selectedSegmentId, selectSegment })
    }
    window.addEventListener('keydown', onKey)
    return () => window.removeEventListener('keydown', onKey)
  }, [playerRef, seek, selectedSegmentId, selectSegment])
}
