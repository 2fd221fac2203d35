import { useLayoutEffect, useRef, useState, type RefObject } from 'react'
import { useMediaEnvironment } from '../runtime/context'
import { drawVideoStill } from './drawVideoStill'
import { mediaTimeOf, pausedSeekTime, syncAdjustment } from './mediaTime'

interface SyncedMediaOptions {
  src: string
  kind: 'video' | 'audio'
  /** Media frame to show now, or null when the element is past its end. */
  mediaFrame: number | null
  fps: number
  volume: number
  muted: boolean
  /** Where a paused video draws its picture (see `drawVideoStill`); absent for sound. */
  still?: RefObject<HTMLCanvasElement | null>
}

/**
 * Keeps a media element on the composition's clock. While a player plays, the element plays too,
 * a little faster or slower while it is off the picture, and jumps back when it is far off. Otherwise the
 * element is paused on the exact frame, and a video holds the frame until that frame is decoded and
 * drawn on its still canvas.
 * Returns the source that failed to load, if any.
 */
export function useSyncedMedia(ref: RefObject<HTMLMediaElement | null>, o: SyncedMediaOptions): string | null {
  const { mode, playing, playbackRate, holds } = useMediaEnvironment()
  const [failedSrc, setFailedSrc] = useState<string | null>(null)
  const live = mode === 'preview' && playing
  const present = o.mediaFrame !== null
  // A refused play() (e.g. by an autoplay policy) is not retried on every frame of the same run.
  const playRefused = useRef(false)
  if (!live) playRefused.current = false

  // Loading failures: shown in place and failing the frame for as long as the element exists.
  useLayoutEffect(() => {
    const el = ref.current
    if (!el) return
    let failId: number | null = null
    const onError = () => {
      if (failId !== null) return
      const message = `${o.kind} failed to load: ${o.src}`
      console.error(message, el.error?.message ?? '')
      failId = holds.hold(`${o.kind} ${o.src}`)
      holds.fail(failId, message)
      setFailedSrc(o.src)
    }
    if (el.error) onError()
    el.addEventListener('error', onError)
    return () => {
      el.removeEventListener('error', onError)
      if (failId !== null) holds.drop(failId)
    }
  }, [ref, o.src, o.kind, holds, present])

  useLayoutEffect(() => {
    const el = ref.current
    if (el) {
      el.volume = o.volume
      el.muted = o.muted
    }
  })

  useLayoutEffect(() => {
    const el = ref.current
    if (!el || o.mediaFrame === null || failedSrc === o.src) return
    const target = mediaTimeOf(o.mediaFrame, o.fps)

    if (live) {
      const { seek, rateFactor } = el.readyState >= 1 ? syncAdjustment(el.currentTime - target, o.fps) : { seek: false, rateFactor: 1 }
      if (seek) el.currentTime = target
      el.playbackRate = playbackRate * rateFactor
      if (el.paused && !playRefused.current) {
        el.play().catch((e) => {
          playRefused.current = true
          console.warn(`${o.kind} could not start playing: ${o.src}`, e)
        })
      }
      return
    }

    if (!el.paused) el.pause()
    if (o.kind === 'audio') {
      // Ready for the next play; sound never holds a picture.
      if (el.readyState >= 1) el.currentTime = pausedSeekTime(target, el.duration, o.fps)
      return
    }

    // Paused on an exact frame: hold until the element has seeked there, then copy that decoded
    // picture onto the still canvas. The element's own picture on screen can lag behind a finished seek
    // (the compositor may still show the previous one for a while), so stills never show the element.
    const still = o.still?.current
    const video = el instanceof HTMLVideoElement ? el : null
    // Until the target is decoded the still keeps the element's current picture rather than going blank.
    if (video && still) drawVideoStill(video, still)
    const id = holds.hold(`video ${o.src} at frame ${o.mediaFrame}`)
    const frameCallbacks = video !== null && typeof video.requestVideoFrameCallback === 'function'
    // Known once the element has its metadata (step() waits for it).
    const seekTime = () => pausedSeekTime(target, el.duration, o.fps)
    let seekIssued = false
    // Whether the element has decoded the picture at the target. A finished seek does not say so on its
    // own: right after "seeked" a copy of the element can still give the picture before the seek.
    let decoded = true
    let frameRequest: number | undefined
    let noCallbackFallback: number | undefined
    let done = false
    const onDecoded = (_now: number, frame: VideoFrameCallbackMetadata) => {
      if (done || !video) return
      // Only the picture at the target counts (a source frame may start up to a tenth of a second
      // before it); an earlier one, such as the first picture after loading, does not.
      const at = seekTime()
      const atTarget = frame.mediaTime <= at + 0.5 / o.fps && frame.mediaTime > at - Math.max(1 / o.fps, 0.1)
      if (!atTarget) {
        frameRequest = video.requestVideoFrameCallback(onDecoded)
        return
      }
      frameRequest = undefined
      decoded = true
      step()
    }
    const step = () => {
      if (done || el.error || el.readyState < 1) return
      if (!seekIssued && Math.abs(el.currentTime - seekTime()) > 0.0005) {
        seekIssued = true
        if (frameCallbacks) {
          // Asked for before seeking: a paused element announces its new picture only once.
          decoded = false
          frameRequest = video.requestVideoFrameCallback(onDecoded)
        }
        el.currentTime = seekTime()
        return
      }
      if (el.seeking || el.readyState < 2) return
      // Drawn at once, so a view that never waits for the frame (a paused preview) shows the seek even
      // where no frame callback comes; drawn again once the picture at the target is announced.
      if (video && still) drawVideoStill(video, still)
      if (!decoded) {
        // WebKitGTK announces no picture of an element it does not display; there the copy made after
        // the seek is what the frame gets.
        noCallbackFallback ??= window.setTimeout(release, 500)
        return
      }
      release()
    }
    const release = () => {
      if (done) return
      done = true
      holds.release(id)
    }
    const events = ['loadedmetadata', 'loadeddata', 'canplay', 'seeked'] as const
    for (const e of events) el.addEventListener(e, step)
    step()
    return () => {
      for (const e of events) el.removeEventListener(e, step)
      window.clearTimeout(noCallbackFallback)
      if (frameRequest !== undefined && video) video.cancelVideoFrameCallback(frameRequest)
      done = true
      holds.drop(id)
    }
  }, [ref, o.still, o.mediaFrame, o.fps, o.src, o.kind, live, playbackRate, holds, failedSrc])

  // A player that stops, or a layer that ends, leaves no element playing on its own.
  useLayoutEffect(() => {
    const el = ref.current
    return () => {
      if (el && !el.paused) el.pause()
    }
  }, [ref, present])

  return failedSrc === o.src ? failedSrc : null
}

