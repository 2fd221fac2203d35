import { withMediaUrl, type MediaSource } from './mediaElements'
import { paletteFromPixels } from './palette'

const SAMPLE_SIZE = 48

function once(target: EventTarget, ok: string, fail?: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const onOk = () => {
      cleanup()
      resolve()
    }
    const onFail = () => {
      cleanup()
      reject(new Error(`${fail} while sampling`))
    }
    const cleanup = () => {
      target.removeEventListener(ok, onOk)
      if (fail) target.removeEventListener(fail, onFail)
    }
    target.addEventListener(ok, onOk)
    if (fail) target.addEventListener(fail, onFail)
  })
}

/**
 * The dominant colours of a video, from `frames` pictures spread over its length, at 48 × 48.
 * Never fails: anything that goes wrong answers an empty palette.
 */
export async function samplePalette(source: MediaSource, frames = 3, colours = 5): Promise<string[]> {
  if (typeof document === 'undefined') return []
  try {
    return await withMediaUrl(source, async (url) => {
      const video = document.createElement('video')
      video.muted = true
      video.playsInline = true
      video.crossOrigin = 'anonymous'
      video.preload = 'auto'
      const loaded = once(video, 'loadedmetadata', 'error')
      video.src = url
      try {
        await loaded
        const d = Number.isFinite(video.duration) && video.duration > 0 ? video.duration : 1
        const canvas = document.createElement('canvas')
        canvas.width = SAMPLE_SIZE
        canvas.height = SAMPLE_SIZE
        const ctx = canvas.getContext('2d', { willReadFrequently: true })
        if (!ctx) return []
        const pixels: Uint8ClampedArray[] = []
        for (let i = 0; i < frames; i++) {
          const seeked = once(video, 'seeked', 'error')
          video.currentTime = (d * (i + 1)) / (frames + 1)
          await seeked
          ctx.clearRect(0, 0, SAMPLE_SIZE, SAMPLE_SIZE)
          ctx.drawImage(video, 0, 0, SAMPLE_SIZE, SAMPLE_SIZE)
          pixels.push(ctx.getImageData(0, 0, SAMPLE_SIZE, SAMPLE_SIZE).data)
        }
        return paletteFromPixels(pixels, colours)
      } finally {
        video.removeAttribute('src')
        video.load()
      }
    })
  } catch {
    return []
  }
}
