/** The frame a card shows as its still: the middle one, frame 0 for a one-frame project. */
export function previewFrame(durationInFrames: number): number {
  return Math.min(Math.floor(durationInFrames / 2), Math.max(0, durationInFrames - 1))
}
