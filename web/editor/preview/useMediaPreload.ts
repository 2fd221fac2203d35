import { useEffect, useState } from 'react'

/** A media request that takes longer than this counts as failed, so one stalled file never hides the player. */
export const MEDIA_PRELOAD_TIMEOUT_MS = 15_000

/** Resolves when the image is decoded or failed (both count). */
function preloadImage(url: string, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    const img = new Image()
    img.decoding = 'async'
    signal.addEventListener('abort', () => resolve(), { once: true })
    img.onload = () => void img.decode().catch(() => {}).finally(resolve)
    img.onerror = () => resolve()
    img.src = url
  })
}

/** Resolves at the video's first "canplay", "loadeddata" or "error". */
function preloadVideo(url: string, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    const video = document.createElement('video')
    video.muted = true
    video.playsInline = true
    video.preload = 'auto'
    const done = () => {
      video.oncanplay = video.onloadeddata = video.onerror = null
      resolve()
    }
    signal.addEventListener(
      'abort',
      () => {
        video.removeAttribute('src')
        video.load()
        done()
      },
      { once: true },
    )
    video.oncanplay = video.onloadeddata = video.onerror = done
    video.src = url
  })
}

/** Whichever comes first: the preload, or the time limit. */
function bounded(p: Promise<void>, ms: number): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, ms)
    void p.finally(() => {
      clearTimeout(timer)
      resolve()
    })
  })
}

export interface MediaPreload {
  ready: boolean
  loaded: number
  total: number
}

/**
 * Loads every listed image and video once and counts them as they finish (failures and requests
 * past the time limit count too). New lists abort the running preload and count again from 0.
 */
export function useMediaPreload(images: readonly string[], videos: readonly string[], timeoutMs = MEDIA_PRELOAD_TIMEOUT_MS): MediaPreload {
  const imageKey = images.join('\n')
  const videoKey = videos.join('\n')
  const total = images.length + videos.length
  const [progress, setProgress] = useState({ key: '', loaded: 0 })
  const key = `${imageKey}\n\n${videoKey}`

  useEffect(() => {
    setProgress({ key, loaded: 0 })
    const [imageList, videoList] = key.split('\n\n').map((k) => (k ? k.split('\n') : []))
    if (imageList.length + videoList.length === 0) return
    const abort = new AbortController()
    const count = () => {
      if (!abort.signal.aborted) setProgress((p) => (p.key === key ? { key, loaded: p.loaded + 1 } : p))
    }
    for (const url of imageList) void bounded(preloadImage(url, abort.signal), timeoutMs).then(count)
    for (const url of videoList) void bounded(preloadVideo(url, abort.signal), timeoutMs).then(count)
    return () => abort.abort()
  }, [key, timeoutMs])

  const loaded = progress.key === key ? progress.loaded : 0
  return { ready: total === 0 || loaded >= total, loaded, total }
}
