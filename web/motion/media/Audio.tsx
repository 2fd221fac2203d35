import { useRef } from 'react'
import { useCurrentFrame, useMediaEnvironment, useVideoConfig } from '../runtime/context'
import { mediaFrameAt, volumeAt } from './mediaTime'
import { useSyncedMedia } from './useSyncedMedia'

export interface AudioProps {
  src: string
  /** Media frame (at the composition's rate) heard at local frame 0. */
  startFrom?: number
  endAt?: number
  /** A number in [0, 1] or a function of the local frame. */
  volume?: number | ((frame: number) => number)
  muted?: boolean
}

/**
 * Sound playing media frame `startFrom + f` at local frame f, in step with a playing preview.
 * A render draws no audio element: its sound is mixed from the layers separately.
 */
export function Audio(props: AudioProps) {
  const { mode } = useMediaEnvironment()
  return mode === 'render' ? null : <PreviewAudio {...props} />
}

function PreviewAudio({ src, startFrom = 0, endAt = Infinity, volume, muted = false }: AudioProps) {
  const frame = useCurrentFrame()
  const { fps } = useVideoConfig()
  const ref = useRef<HTMLAudioElement>(null)
  const mediaFrame = mediaFrameAt(frame, startFrom, endAt)
  useSyncedMedia(ref, { src, kind: 'audio', mediaFrame, fps, volume: volumeAt(volume, frame), muted })
  if (mediaFrame === null) return null
  return <audio ref={ref} src={src} preload="auto" />
}
