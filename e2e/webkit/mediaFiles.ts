// Small media files of every format the editor takes, made with ffmpeg into a project's assets folder.
import { execFileSync } from 'node:child_process'
import { copyFileSync, mkdirSync } from 'node:fs'
import { join } from 'node:path'
import { repoRoot } from './appDriver'

export interface MediaFile {
  name: string
  kind: 'video' | 'audio' | 'image' | 'lottie' | 'long-video'
  path: string
  width?: number
  height?: number
}

const ffmpeg = (args: string[]) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args], { stdio: ['ignore', 'ignore', 'pipe'] })
/** Long enough that a probe pauses mid-clip, as the editor does, even when the page answers late. */
export const CLIP_SECONDS = 6
const picture = ['-f', 'lavfi', '-i', `testsrc2=size=320x240:rate=30:duration=${CLIP_SECONDS}`]
const tone = ['-f', 'lavfi', '-i', `sine=frequency=440:sample_rate=48000:duration=${CLIP_SECONDS}`]

/** Writes the files into `folder` and answers what each one is. */
export function makeMediaFiles(folder: string): MediaFile[] {
  mkdirSync(folder, { recursive: true })
  const at = (name: string) => join(folder, name)
  ffmpeg([...picture, ...tone, '-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-profile:v', 'baseline', '-c:a', 'aac', '-shortest', '-movflags', '+faststart', at('h264-aac.mp4')])
  ffmpeg([...picture, ...tone, '-c:v', 'libvpx-vp9', '-b:v', '200k', '-deadline', 'realtime', '-c:a', 'libopus', '-shortest', at('vp9-opus.webm')])
  ffmpeg([...tone, '-c:a', 'libmp3lame', '-b:a', '96k', at('tone.mp3')])
  ffmpeg([...tone, '-c:a', 'pcm_s16le', at('tone.wav')])
  for (const ext of ['png', 'jpg', 'webp']) ffmpeg(['-f', 'lavfi', '-i', 'testsrc2=size=200x100', '-frames:v', '1', at(`still.${ext}`)])
  copyFileSync(join(repoRoot, 'public/lottie/ai-loading-model.json'), at('anim.json'))
  // Several megabytes with the index at the end, as cameras and many tools write them: the engine
  // reads it through range requests, each reaching far past one answer's cut.
  ffmpeg(['-f', 'lavfi', '-i', 'testsrc2=size=640x480:rate=30:duration=8', '-c:v', 'libx264', '-preset', 'ultrafast', '-qp', '10', '-pix_fmt', 'yuv420p', at('index-last.mp4')])
  return [
    { name: 'H.264 + AAC MP4', kind: 'video', path: at('h264-aac.mp4'), width: 320, height: 240 },
    { name: 'VP9 + Opus WebM', kind: 'video', path: at('vp9-opus.webm'), width: 320, height: 240 },
    { name: 'MP3', kind: 'audio', path: at('tone.mp3') },
    { name: 'WAV', kind: 'audio', path: at('tone.wav') },
    { name: 'PNG', kind: 'image', path: at('still.png'), width: 200, height: 100 },
    { name: 'JPEG', kind: 'image', path: at('still.jpg'), width: 200, height: 100 },
    { name: 'WebP', kind: 'image', path: at('still.webp'), width: 200, height: 100 },
    { name: 'Lottie', kind: 'lottie', path: at('anim.json') },
    { name: 'H.264 MP4, 8 s, index last', kind: 'long-video', path: at('index-last.mp4'), width: 640, height: 480 },
  ]
}
