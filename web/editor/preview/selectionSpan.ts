import { round } from '@/model/math'
import type { Layer } from '@/model/project'

/**
 * The frame that selecting shows: the middle of the selected camera segment (within its device),
 * else of the selected layer; null when neither has a span (the background, nothing selected).
 */
export function selectionMiddleFrame(layers: readonly Layer[], selectedLayerId: string | null, cameraSegmentId: string | null): number | null {
  let span: [number, number] | null = null
  if (cameraSegmentId) {
    for (const l of layers) {
      if (l.type !== 'device') continue
      const seg = l.cameraSegments.find((s) => s.id === cameraSegmentId)
      if (seg) {
        const start = l.startFrame + seg.startFrame
        span = [start, start + seg.durationInFrames]
        break
      }
    }
  }
  if (!span && selectedLayerId) {
    const layer = layers.find((l) => l.id === selectedLayerId)
    if (layer && layer.durationInFrames > 0) span = [layer.startFrame, layer.startFrame + layer.durationInFrames]
  }
  return span ? round(span[0] + (span[1] - span[0]) / 2) : null
}
