import { useRef, type CSSProperties } from 'react'
import { useCurrentFrame, useMediaEnvironment, useVideoConfig } from '../runtime/context'
import { Img } from './Img'
import { MediaError } from './MediaError'
import { mediaFrameAt, volumeAt } from './mediaTime'
import { useSyncedMedia } from './useSyncedMedia'
import { videoFrameUrl } from './videoFrames'

export interface VideoProps {
  src: string
  /** Media frame (at the composition's rate) shown at local frame 0. */
  startFrom?: number
  /** Media frame at which the element stops showing. */
  endAt?: number
  muted?: boolean
  volume?: number | ((frame: number) => number)
  style?: CSSProperties
  className?: string
}

/**
 * A video showing media frame `startFrom + f` at local frame f. Renders are silent (sound is mixed
 * separately) and hold each frame until the element has decoded it and it is drawn, or draw the clip's
 * decoded stills when the composition root has them. Only a playing preview shows the element itself.
 */
export function Video({ src, startFrom = 0, endAt = Infinity, muted = false, volume, style, className }: VideoProps) {
  const frame = useCurrentFrame()
  const { fps } = useVideoConfig()
  const { mode, playing, videoFrames } = useMediaEnvironment()
  const ref = useRef<HTMLVideoElement>(null)
  const stillRef = useRef<HTMLCanvasElement>(null)
  const live = mode === 'preview' && playing
  const mediaFrame = mediaFrameAt(frame, startFrom, endAt)
  const failed = useSyncedMedia(ref, {
    src,
    kind: 'video',
    mediaFrame,
    fps,
    volume: volumeAt(volume, frame),
    muted: muted || mode === 'render',
    still: stillRef,
  })
  const stills = mode === 'render' ? videoFrames?.[src] : undefined
  if (stills) {
    if (mediaFrame === null) return null
    // A video letterboxes its picture unless told otherwise; the still does the same.
    return <Img src={videoFrameUrl(stills, mediaFrame)} style={{ objectFit: 'contain', ...style }} className={className} alt="" />
  }
  if (failed) return <MediaError what="Video" src={src} style={style} className={className} />
  if (mediaFrame === null) return null
  // Paused, the element only decodes: its picture is shown through the still canvas, which draws what
  // was decoded at the frame instead of whatever the screen last presented.
  return (
    <>
      <video
        ref={ref}
        src={src}
        style={live ? style : { ...style, display: 'none' }}
        className={className}
        preload="auto"
        playsInline
        disablePictureInPicture
      />
      {!live && <canvas ref={stillRef} style={{ objectFit: 'contain', ...style }} className={className} />}
    </>
  )
}
