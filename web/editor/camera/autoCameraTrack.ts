import type { CursorTrack } from '@/model/records'
import type { DeviceLayer, Layer, ScreenRecordingLayer } from '@/model/types'
import type { FocusSample } from './autoCamera'

/** The recording a device shows: the first screen-recording layer, in layer order, that it holds. */
export function sourceRecording(layers: readonly Layer[], device: DeviceLayer): ScreenRecordingLayer | undefined {
  const ids = new Set(device.videoLayerIds)
  return layers.find((l): l is ScreenRecordingLayer => l.type === 'screen-recording' && ids.has(l.id))
}

export function hasCursorData(track: CursorTrack | undefined): track is CursorTrack {
  return !!track && (track.clicks.length > 0 || track.samples.length > 0)
}

/**
 * Moves a recording's cursor track into the device's frame space, as fractions of the recorded
 * picture. Only what the clip shows counts: track frames before its trim or after its visible end
 * are dropped, and so is anything outside the device's span.
 */
export function focusSamplesFromTrack(
  track: CursorTrack,
  recording: Pick<ScreenRecordingLayer, 'startFrame' | 'durationInFrames' | 'trimStartFrame' | 'recordedWidth' | 'recordedHeight'>,
  device: Pick<DeviceLayer, 'startFrame' | 'durationInFrames'>,
): { clicks: FocusSample[]; samples: FocusSample[] } {
  const offset = recording.startFrame - device.startFrame
  const trim = recording.trimStartFrame
  const width = Math.max(1, recording.recordedWidth)
  const height = Math.max(1, recording.recordedHeight)
  const map = (entries: readonly { frame: number; x: number; y: number }[]): FocusSample[] => {
    const out: FocusSample[] = []
    for (const e of entries) {
      if (e.frame < trim || e.frame >= trim + recording.durationInFrames) continue
      const frame = offset + (e.frame - trim)
      if (frame < 0 || frame >= device.durationInFrames) continue
      out.push({ frame, fx: e.x / width, fy: e.y / height })
    }
    return out
  }
  return { clicks: map(track.clicks), samples: map(track.samples) }
}

/** "Generated 1 camera move." / "Generated 0 camera moves." */
export function generatedMessage(count: number): string {
  return `Generated ${count} camera move${count === 1 ? '' : 's'}.`
}

/**
 * The question asked before generating, or null when nothing would be replaced. Generation
 * replaces the segments and the intro and outro, so any of them makes it ask.
 */
export function replaceQuestion(device: Pick<DeviceLayer, 'cameraSegments' | 'intro' | 'outro'>): { title: string; description?: string } | null {
  const animations = [device.intro && 'intro', device.outro && 'outro'].filter(Boolean) as string[]
  const named = animations.join(' and ')
  if (device.cameraSegments.length > 0) {
    return {
      title: 'Replace the existing camera moves with auto-generated ones?',
      ...(named ? { description: `The device's ${named} will be replaced as well.` } : {}),
    }
  }
  if (!named) return null
  return { title: `Replace the device's ${named} with ${animations.length > 1 ? 'auto-generated ones' : 'an auto-generated one'}?` }
}
