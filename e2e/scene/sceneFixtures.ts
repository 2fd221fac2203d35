// Projects, layers and media for the still-frame tests of backgrounds and devices.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { newVideoLayer } from '../../web/model/layerDefaults'
import type { Background, BackgroundSegment, CameraSegment, DeviceLayer, Layer, Project, VideoLayer } from '../../web/model/project'
import { testCameraSegment, testDevice, testProject } from '../../web/model/testing/fixtures'

export const BLACK: Background = { kind: 'solid', color: '#000000' }
export const WHITE: Background = { kind: 'solid', color: '#ffffff' }

export function project(over: Partial<Project> = {}): Project {
  return testProject({
    id: 'scene',
    name: 'Scene',
    fps: 30,
    durationInFrames: 120,
    resolution: { width: 400, height: 400 },
    background: BLACK,
    ...over,
  })
}

export const props = (p: Project, assetUrls: Record<string, string> = {}): RenderInputProps => ({ project: p, assetUrls })

export function segment(id: string, startFrame: number, durationInFrames: number, over: Partial<BackgroundSegment> = {}): BackgroundSegment {
  return { id, startFrame, durationInFrames, background: WHITE, rampInFrames: 0, rampOutFrames: 0, easing: 'linear', ...over }
}

export function device(over: Partial<DeviceLayer> = {}): DeviceLayer {
  return testDevice({ durationInFrames: 120, scale: 0.25, shadow: 'none', ...over })
}

export function cameraSegment(over: Partial<CameraSegment> = {}): CameraSegment {
  return testCameraSegment({ durationInFrames: 120, ...over })
}

export function video(over: Partial<VideoLayer> = {}): Layer {
  return { ...newVideoLayer({ id: 'vid', assetId: 'frames', name: 'Video', durationInFrames: 60 }), ...over }
}

function ffmpegWebm(filter: string): Buffer {
  const dir = mkdtempSync(join(tmpdir(), 'vellorand-scene-'))
  try {
    const file = join(dir, 'clip.webm')
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', filter, '-c:v', 'libvpx-vp9', '-lossless', '1', '-pix_fmt', 'yuv420p', file])
    return readFileSync(file)
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

/** A 42-frame, 30 fps, 64 × 64 video whose frame n is the colour rgb(6n, 0, 0). */
export const frameNumberedVideo = () => ffmpegWebm("color=c=black:s=64x64:r=30:d=1.4,format=rgb24,geq=r='N*6':g=0:b=0")

/** A 2-second, 64 × 64 blue video with a 4-pixel green border. */
export const borderedVideo = () => ffmpegWebm('color=c=blue:s=64x64:r=30:d=2,drawbox=x=0:y=0:w=64:h=64:color=lime:t=4,format=yuv420p')

/** A 400 × 400 blue picture with 10-pixel red bands down its left and right edges. */
export const bandsSvg = `<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400"><rect width="400" height="400" fill="#0000ff"/><rect width="10" height="400" fill="#ff0000"/><rect x="390" width="10" height="400" fill="#ff0000"/></svg>`

/** A 400 × 400 picture, red on the left half and blue on the right. */
export const halvesSvg = `<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400"><rect width="200" height="400" fill="#ff0000"/><rect x="200" width="200" height="400" fill="#0000ff"/></svg>`
