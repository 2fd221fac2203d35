// Media and documents for the media-layer browser tests.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { newAudioLayer, newScreenRecordingLayer } from '../../web/model/layerDefaults'
import type { AudioLayer, Project, ScreenRecordingLayer } from '../../web/model/project'
import { testProject } from '../../web/model/testing/fixtures'
import type { CursorTrack } from '../../web/model/records'

export const REC_W = 640
export const REC_H = 360
export const REC_FPS = 30

/** Centre of the white marker in frame n of the test recording: it moves 4 px right per frame. */
export const markerAt = (n: number) => ({ x: 100 + 4 * n, y: 180 })

/**
 * A 6-second, 30 fps, 640 × 360 H.264 recording of a blue screen with a 16 px white marker moving
 * across it, so a picture tells which media frame is shown.
 */
export function blueRecording(): Buffer {
  const dir = mkdtempSync(join(tmpdir(), 'vellorand-rec-'))
  try {
    const file = join(dir, 'rec.mp4')
    execFileSync('ffmpeg', [
      '-v', 'error', '-y',
      '-f', 'lavfi', '-i', `color=c=blue:s=${REC_W}x${REC_H}:r=${REC_FPS}:d=6`,
      '-f', 'lavfi', '-i', `color=c=white:s=16x16:r=${REC_FPS}:d=6`,
      '-filter_complex', "[0][1]overlay=x='92+round(120*t)':y=172",
      '-c:v', 'libx264', '-preset', 'veryfast', '-crf', '10', '-g', '15', '-pix_fmt', 'yuv420p', '-movflags', '+faststart',
      file,
    ])
    return readFileSync(file)
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

export function project(layers: Project['layers'], over: Partial<Project> = {}): Project {
  return testProject({
    id: 'p-media',
    name: 'Media',
    fps: REC_FPS,
    durationInFrames: 180,
    resolution: { width: REC_W, height: REC_H },
    background: { kind: 'solid', color: '#000000' },
    layers,
    ...over,
  })
}

export function recordingLayer(over: Partial<ScreenRecordingLayer> = {}): ScreenRecordingLayer {
  return {
    ...newScreenRecordingLayer({
      id: 'rec',
      assetId: 'a-rec',
      name: 'Recording',
      durationInFrames: 120,
      recordedWidth: REC_W,
      recordedHeight: REC_H,
      recordedFps: REC_FPS,
    }),
    cursor: { visible: true, preset: 'dot', sizePx: 32, color: '#ff0000', offsetX: 0, offsetY: 0, smoothing: 0 },
    clicks: { style: 'none', color: '#00ff00', size: 60, durationFrames: 20 },
    ...over,
  }
}

export function track(over: Partial<CursorTrack> = {}): CursorTrack {
  return { version: 1, fps: REC_FPS, samples: [], clicks: [], ...over }
}

/** A 5-second 440 Hz tone as 16-bit WAV. */
export function toneWav(): Buffer {
  return execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'sine=frequency=440:duration=5', '-ac', '1', '-ar', '22050', '-f', 'wav', '-'])
}

export function audioLayer(over: Partial<AudioLayer> = {}): AudioLayer {
  return {
    ...newAudioLayer({ id: 'aud', assetId: 'a-tone', name: 'Music', durationInFrames: 100, role: 'music' }),
    fadeInFrames: 10,
    fadeOutFrames: 20,
    ...over,
  }
}
