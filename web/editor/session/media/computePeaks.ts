import type { Peaks } from '@/model/records'

export type WaveformPeaks = Pick<Peaks, 'peaksPerSec' | 'peaks'>

export const DEFAULT_PEAKS_PER_SEC = 50

/**
 * The loudest absolute mono sample of each 1/`peaksPerSec` s bucket: channels are averaged per
 * sample frame first, so opposite channels cancel. Not rounded or normalised.
 */
export function peaksFromChannels(channels: readonly Float32Array[], sampleRate: number, peaksPerSec = DEFAULT_PEAKS_PER_SEC): number[] {
  const frames = channels[0]?.length ?? 0
  const bucket = Math.max(1, Math.floor(sampleRate / peaksPerSec))
  const count = Math.ceil(frames / bucket)
  const peaks = new Array<number>(count).fill(0)
  const n = channels.length
  for (let b = 0; b < count; b++) {
    let peak = 0
    const end = Math.min(frames, (b + 1) * bucket)
    for (let i = b * bucket; i < end; i++) {
      let sum = 0
      for (let c = 0; c < n; c++) sum += channels[c][i]
      const v = Math.abs(sum / n)
      if (v > peak) peak = v
    }
    peaks[b] = peak
  }
  return peaks
}

type AudioContextCtor = new () => AudioContext

/** Decodes audio bytes (a copy: the caller's stay usable) and answers its waveform peaks. */
export async function computePeaks(bytes: Uint8Array | ArrayBuffer, peaksPerSec = DEFAULT_PEAKS_PER_SEC): Promise<WaveformPeaks> {
  const w = globalThis as unknown as { AudioContext?: AudioContextCtor; webkitAudioContext?: AudioContextCtor }
  const Ctor = w.AudioContext ?? w.webkitAudioContext
  if (!Ctor) return { peaksPerSec, peaks: [] }
  const ctx = new Ctor()
  try {
    const copy = bytes instanceof Uint8Array ? bytes.slice().buffer : bytes.slice(0)
    const audio = await ctx.decodeAudioData(copy as ArrayBuffer)
    const channels = Array.from({ length: audio.numberOfChannels }, (_, c) => audio.getChannelData(c))
    return { peaksPerSec, peaks: peaksFromChannels(channels, audio.sampleRate, peaksPerSec) }
  } finally {
    await ctx.close().catch(() => {})
  }
}
