import { useEffect, useReducer, useRef } from 'react'
import { cachedPeaks, ensurePeaks, subscribePeaks } from './peaksCache'

export interface WaveformProps {
  projectId: string
  assetId: string
  trimStartFrame: number
  durationInFrames: number
  fps: number
  widthPx: number
  heightPx: number
  paddingY?: number
  color: string
}

/** An audio clip's waveform: one column per CSS pixel, each the loudest peak it covers. */
export function Waveform({ projectId, assetId, trimStartFrame, durationInFrames, fps, widthPx, heightPx, paddingY = 0, color }: WaveformProps) {
  const canvas = useRef<HTMLCanvasElement>(null)
  const [, refresh] = useReducer((n: number) => n + 1, 0)
  useEffect(() => {
    const unsubscribe = subscribePeaks(projectId, assetId, refresh)
    ensurePeaks(projectId, assetId)
    return unsubscribe
  }, [projectId, assetId])
  const entry = cachedPeaks(projectId, assetId)
  const peaks = entry && typeof entry === 'object' ? entry : null

  useEffect(() => {
    const el = canvas.current
    const ctx = el?.getContext('2d')
    if (!el || !ctx) return
    const w = Math.max(1, Math.floor(widthPx))
    const h = Math.max(1, Math.floor(heightPx))
    const d = window.devicePixelRatio || 1
    el.width = w * d
    el.height = h * d
    ctx.setTransform(d, 0, 0, d, 0, 0)
    ctx.clearRect(0, 0, w, h)
    if (!peaks) return
    const first = (trimStartFrame / fps) * peaks.peaksPerSec
    const perColumn = ((durationInFrames / fps) * peaks.peaksPerSec) / w
    const span = Math.max(2, h - 2 * paddingY)
    ctx.fillStyle = color
    for (let c = 0; c < w; c++) {
      const lo = Math.max(0, Math.floor(first + c * perColumn))
      const hi = Math.min(peaks.peaks.length - 1, Math.ceil(first + (c + 1) * perColumn))
      let m = 0
      for (let i = lo; i <= hi; i++) m = Math.max(m, peaks.peaks[i])
      const bar = Math.max(1, m * span)
      ctx.fillRect(c, h / 2 - bar / 2, 1, bar)
    }
  }, [peaks, widthPx, heightPx, trimStartFrame, durationInFrames, fps, color, paddingY])

  return <canvas ref={canvas} aria-hidden className="pointer-events-none absolute inset-0" style={{ width: widthPx, height: heightPx }} />
}
