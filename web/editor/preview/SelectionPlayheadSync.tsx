import { useEffect } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { useSegmentSelection, useSessionActions } from '@/editor/session'
import { selectionMiddleFrame } from './selectionSpan'

/** Shows the middle of whatever gets selected (a layer or a camera segment). */
export function SelectionPlayheadSync() {
  const selectedLayerId = useProjectStore((s) => s.project?.selectedLayerId ?? null)
  const selectedCameraSegmentId = useSegmentSelection().camera
  const { seek } = useSessionActions()
  useEffect(() => {
    const layers = useProjectStore.getState().project?.layers ?? []
    const frame = selectionMiddleFrame(layers, selectedLayerId, selectedCameraSegmentId)
    if (frame !== null) seek(frame)
  }, [selectedLayerId, selectedCameraSegmentId, seek])
  return null
}
