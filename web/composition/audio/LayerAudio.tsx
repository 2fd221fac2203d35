import { useLayoutEffect, useRef } from 'react'
import { useCurrentFrame, useMediaEnvironment, useVideoConfig } from '@/motion/runtime/context'
import { mediaFrameAt } from '@/motion/media/mediaTime'
import { useSyncedMedia } from '@/motion/media/useSyncedMedia'
import { splitVolume } from './audioVolumeAt'
import { gainNodeFor, resumeAudio } from './webAudioGain'

export interface LayerAudioProps {
  src: string
  startFrom: number
  endAt: number
  /** Volume at the current frame; above 1 amplifies. */
  volume: number
  /** Route through a gain stage: set when the layer's volume can exceed 1. */
  amplified: boolean
}

/**
 * Sound in step with a playing preview, at any volume: up to 1 on the element itself, beyond that
 * through a Web Audio gain. A render plays nothing: its sound is mixed from the layers separately.
 */
export function LayerAudio(props: LayerAudioProps) {
  const { mode } = useMediaEnvironment()
  // Keyed so that crossing volume 1 builds a new element, fetched in the mode the gain stage needs.
  return mode === 'render' ? null : <PreviewLayerAudio key={props.amplified ? 'gain' : 'plain'} {...props} />
}

function PreviewLayerAudio({ src, startFrom, endAt, volume, amplified }: LayerAudioProps) {
  const frame = useCurrentFrame()
  const { fps } = useVideoConfig()
  const { playing } = useMediaEnvironment()
  const ref = useRef<HTMLAudioElement>(null)
  const mediaFrame = mediaFrameAt(frame, startFrom, endAt)
  const { element, gain } = splitVolume(volume)
  useSyncedMedia(ref, { src, kind: 'audio', mediaFrame, fps, volume: element, muted: false })

  useLayoutEffect(() => {
    const el = ref.current
    if (!el || !amplified) return
    const node = gainNodeFor(el)
    if (node) node.gain.value = gain
    if (playing) resumeAudio()
  })

  if (mediaFrame === null) return null
  // Web Audio hears a file from another origin (the app's asset scheme) only when it was fetched
  // in CORS mode; otherwise the gain stage plays silence.
  return <audio ref={ref} src={src} preload="auto" crossOrigin={amplified ? 'anonymous' : undefined} />
}
