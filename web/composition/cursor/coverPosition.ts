/** A point of the composition box in percent of its width and height. */
export interface PercentPosition {
  leftPct: number
  topPct: number
}

/**
 * Where point (x, y) of a recorded video lands, in percent of a container that the video covers
 * (scaled to fill, centred, the overflow cropped). Cropped-away points fall outside 0–100 %.
 * Without a container size the point is placed relative to the video itself.
 */
export function coverPosition(
  x: number,
  y: number,
  recordedWidth: number,
  recordedHeight: number,
  containerWidth?: number,
  containerHeight?: number,
): PercentPosition {
  const W = Math.max(1, recordedWidth || 0)
  const H = Math.max(1, recordedHeight || 0)
  if (!containerWidth || !containerHeight) return { leftPct: (x / W) * 100, topPct: (y / H) * 100 }
  const c = Math.max(containerWidth / W, containerHeight / H)
  const dx = (containerWidth - W * c) / 2
  const dy = (containerHeight - H * c) / 2
  return { leftPct: ((dx + x * c) / containerWidth) * 100, topPct: ((dy + y * c) / containerHeight) * 100 }
}
