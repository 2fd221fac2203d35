/**
 * Copies the picture a video element has decoded onto a canvas at the video's own size, so the canvas
 * lays out exactly as the video would under the same `object-fit`. A clip without pictures leaves
 * the canvas empty. Returns false while the element has no decoded data yet.
 */
export function drawVideoStill(video: HTMLVideoElement, canvas: HTMLCanvasElement): boolean {
  if (video.readyState < 2) return false
  const width = Math.max(1, video.videoWidth)
  const height = Math.max(1, video.videoHeight)
  const context = canvas.getContext('2d')
  if (!context) return true
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width
    canvas.height = height
  } else context.clearRect(0, 0, width, height) // a clip with transparency must not keep the picture before
  if (video.videoWidth > 0 && video.videoHeight > 0) context.drawImage(video, 0, 0, width, height)
  return true
}
