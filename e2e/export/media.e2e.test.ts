// The worker's sound mix and command lines as plain functions, and the mix run through ffmpeg.
import { execFileSync, spawnSync } from 'node:child_process'
import { mkdtempSync, rmSync } from 'node:fs'
import { createRequire } from 'node:module'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { describe, expect, it } from 'vitest'
import type { Layer } from '../../web/model/project'
import { audioLayer, project, videoLayer } from './workerRun'

const media = createRequire(import.meta.url)('../../resources/render/media.js')

describe('sound of a render', () => {
  const layers = [
    audioLayer({ id: 'a', assetId: 'a1', startFrame: 30, durationInFrames: 60, trimStartFrame: 15, volume: 0.5, fadeInFrames: 15, fadeOutFrames: 30 }),
    audioLayer({ id: 'early', assetId: 'a1', startFrame: -30, durationInFrames: 60 }),
    audioLayer({ id: 'late', assetId: 'a1', startFrame: 80, durationInFrames: 60 }),
    audioLayer({ id: 'hidden', assetId: 'a1', hidden: true }),
    videoLayer({ id: 'v', assetId: 'v1', startFrame: 0, durationInFrames: 30, trimStartFrame: 6 }),
    videoLayer({ id: 'silent', assetId: 'quiet' }),
    { ...videoLayer({ id: 'rec', assetId: 'v1' }), type: 'screen-recording' } as unknown as Layer,
    audioLayer({ id: 'unstaged', assetId: 'nowhere' }),
  ]
  const urls = { a1: '/public/export-assets/a1.wav', v1: '/public/export-assets/v1.webm', quiet: '/public/export-assets/q.webm' }
  const sources = media.soundSources(project({ fps: 30, durationInFrames: 100, layers }), urls, '/b', (f: string) => !f.endsWith('q.webm'))

  it('takes start, trim, length, gain and fades from audio and video layers', () => {
    expect(sources).toEqual([
      { file: '/b/public/export-assets/a1.wav', loop: false, startSec: '1.000000', trimSec: '0.500000', durationSec: '2.000000', volume: 0.5, fadeInSec: '0.500000', fadeOutSec: '1.000000' },
      { file: '/b/public/export-assets/a1.wav', loop: false, startSec: '0.000000', trimSec: '1.000000', durationSec: '2.000000', volume: 1, fadeInSec: '0.000000', fadeOutSec: '0.000000' },
      { file: '/b/public/export-assets/a1.wav', loop: false, startSec: '2.666667', trimSec: '0.000000', durationSec: '0.666667', volume: 1, fadeInSec: '0.000000', fadeOutSec: '0.000000' },
      { file: '/b/public/export-assets/v1.webm', loop: false, startSec: '0.000000', trimSec: '0.200000', durationSec: '1.000000', volume: 1, fadeInSec: '0.000000', fadeOutSec: '0.000000' },
    ])
  })

  it('mixes a delayed clip, silent before its start and after its end', () => {
    const dir = mkdtempSync(join(tmpdir(), 'vellorand-mix-'))
    try {
      const tone = join(dir, 'tone.wav')
      execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'sine=f=440:d=3', tone])
      const [first] = media.soundSources(project({ fps: 30, durationInFrames: 90, layers: [audioLayer({ assetId: 't', startFrame: 30, durationInFrames: 30 })] }), { t: '/tone.wav' }, dir, () => true)
      const graph = media.mixGraph([first], 0, '3.000000')
      const out = join(dir, 'mix.wav')
      execFileSync('ffmpeg', ['-v', 'error', ...graph.inputs, '-filter_complex', graph.filter, '-map', '[mix]', out])
      // Mean loudness of 0.8 s from `from`, as ffmpeg's volumedetect prints it on standard error.
      const level = (from: number) => {
        const text = spawnSync('ffmpeg', ['-v', 'info', '-ss', String(from), '-t', '0.8', '-i', out, '-af', 'volumedetect', '-f', 'null', '-'], { encoding: 'utf8' }).stderr
        const m = /mean_volume: (-?[\d.]+|-inf) dB/.exec(text)
        if (!m) throw new Error(`no loudness in: ${text.slice(-300)}`)
        return m[1] === '-inf' ? -Infinity : Number(m[1])
      }
      const probeOut = execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'format=duration', '-of', 'csv=p=0', out], { encoding: 'utf8' })
      expect(Number(probeOut)).toBeCloseTo(3, 1)
      expect(level(0.1)).toBeLessThan(-80)
      expect(level(1.1)).toBeGreaterThan(-30)
      expect(level(2.1)).toBeLessThan(-80)
    } finally {
      rmSync(dir, { recursive: true, force: true })
    }
  })
})

describe('encoder command line', () => {
  it('scales to the even size and maps sound only when there is some', () => {
    expect(media.evenSize(361, 641, 1)).toEqual({ width: 362, height: 642 })
    expect(media.evenSize(1920, 886, 1080 / 886)).toEqual({ width: 2340, height: 1080 })
    const silent = media.encoderArgs({ codec: 'h264', fps: 30, width: 362, height: 642, crf: 18, output: '/o.mp4', imageCodec: 'mjpeg', sources: [], totalSec: '1' })
    expect(silent.join(' ')).toContain('scale=362:642')
    expect(silent.join(' ')).toContain('-crf 18 -pix_fmt yuv420p')
    expect(silent).not.toContain('[mix]')
    const gif = media.encoderArgs({ codec: 'gif', fps: 15, width: 180, height: 320, crf: 0, output: '/o.gif', imageCodec: 'png', sources: [], totalSec: '1' })
    expect(gif.join(' ')).toContain('palettegen')
    expect(gif).not.toContain('libx264')
  })
})
