// Reading media through the page's own elements. Each source is a blob (a dropped file) or the
// URL of a file already stored (one the host copied in).

export type MediaSource = Blob | string

/** Runs `use` with a URL for the source; a blob's object URL is revoked afterwards. */
export async function withMediaUrl<T>(source: MediaSource, read: (url: string) => Promise<T>): Promise<T> {
  if (typeof source === 'string') return read(source)
  const url = URL.createObjectURL(source)
  try {
    return await read(url)
  } finally {
    URL.revokeObjectURL(url)
  }
}

export interface VideoMetadata {
  /** Seconds; may be Infinity or NaN for files that do not state their length. */
  durationSec: number
  width: number
  height: number
}

/** A video's length and size, read from its metadata alone. */
export function readVideoMetadata(source: MediaSource): Promise<VideoMetadata> {
  return withMediaUrl(
    source,
    (url) =>
      new Promise<VideoMetadata>((resolve, reject) => {
        const video = document.createElement('video')
        video.preload = 'metadata'
        video.muted = true
        const done = () => {
          video.removeAttribute('src')
          video.load()
          video.remove()
        }
        video.onloadedmetadata = () => {
          const meta = { durationSec: video.duration, width: video.videoWidth, height: video.videoHeight }
          done()
          resolve(meta)
        }
        video.onerror = () => {
          done()
          reject(new Error('Failed to read video metadata'))
        }
        video.src = url
      }),
  )
}

/** Fallback length of an audio file whose own cannot be read. */
export const AUDIO_FALLBACK_SEC = 30

/** An audio file's length in seconds; 30 when it is zero, not finite or unreadable. */
export function readAudioDuration(source: MediaSource): Promise<number> {
  return withMediaUrl(
    source,
    (url) =>
      new Promise<number>((resolve) => {
        const audio = document.createElement('audio')
        audio.preload = 'metadata'
        const finish = (d: number) => {
          audio.removeAttribute('src')
          audio.load()
          resolve(Number.isFinite(d) && d > 0 ? d : AUDIO_FALLBACK_SEC)
        }
        audio.onloadedmetadata = () => finish(audio.duration)
        audio.onerror = () => finish(0)
        audio.src = url
      }),
  )
}

/** An image's natural size; 0 × 0 when it does not load. */
export function readImageSize(source: MediaSource): Promise<{ width: number; height: number }> {
  return withMediaUrl(
    source,
    (url) =>
      new Promise((resolve) => {
        const img = new Image()
        img.onload = () => resolve({ width: img.naturalWidth, height: img.naturalHeight })
        img.onerror = () => resolve({ width: 0, height: 0 })
        img.src = url
      }),
  )
}
