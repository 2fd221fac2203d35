// Runs the render worker on fixture projects and reads back what it wrote with ffprobe and ffmpeg.
import { execFileSync, spawn } from 'node:child_process'
import { mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import type { Layer, Project } from '../../web/model/project'

export const workerPath = resolve(import.meta.dirname, '../../resources/render/worker')
export const renderBundleDir = resolve(import.meta.dirname, '../../dist/render-bundle')

export function project(over: Partial<Project> = {}): Project {
  return {
    id: 'export', name: 'Export', fps: 30, durationInFrames: 45, resolution: { width: 360, height: 640 },
    background: { kind: 'solid', color: '#ff0000' }, backgroundSegments: [], layers: [], selectedLayerId: null,
    ui: { sidebarWidth: 280, inspectorWidth: 320, timelineHeight: 260, timelineZoom: 1, sidebarCollapsed: false, inspectorCollapsed: false, timelineCollapsed: false },
    createdAt: 0, updatedAt: 0, ...over,
  }
}

export const videoLayer = (over: Record<string, unknown> = {}) =>
  ({ id: 'vid', type: 'video', name: 'Video', startFrame: 0, durationInFrames: 45, transitions: [], assetId: 'v1', trimStartFrame: 0, x: 0, y: 0, scale: 1, opacity: 1, ...over }) as unknown as Layer
export const audioLayer = (over: Record<string, unknown> = {}) =>
  ({ id: 'aud', type: 'audio', name: 'Music', startFrame: 0, durationInFrames: 45, transitions: [], assetId: 'a1', role: 'music', volume: 1, loop: false, trimStartFrame: 0, fadeInFrames: 0, fadeOutFrames: 0, ...over }) as unknown as Layer

/** A bundle folder of links to the built render page, with its own staging folder for media. */
export class FixtureBundle {
  readonly dir = mkdtempSync(join(tmpdir(), 'vellorand-export-'))
  constructor() {
    for (const name of readdirSync(renderBundleDir)) symlinkSync(join(renderBundleDir, name), join(this.dir, name))
    mkdirSync(join(this.dir, 'public/export-assets'), { recursive: true })
  }
  /** Makes a media file with ffmpeg from lavfi inputs and answers its URL. */
  media(name: string, ffmpegArgs: string[]): string {
    execFileSync('ffmpeg', ['-v', 'error', '-y', ...ffmpegArgs, join(this.dir, 'public/export-assets', name)])
    return `/public/export-assets/${name}`
  }
  props(props: RenderInputProps): string {
    const file = join(this.dir, `props-${Math.random().toString(36).slice(2)}.json`)
    writeFileSync(file, JSON.stringify(props))
    return file
  }
  out(name: string) {
    return join(this.dir, name)
  }
  remove() {
    rmSync(this.dir, { recursive: true, force: true })
  }
}

export interface WorkerRun {
  code: number | null
  stdoutLines: string[]
  stderr: string
}

export function runWorker(args: string[], worker = workerPath, env: Record<string, string> = {}): Promise<WorkerRun> {
  return new Promise((done, fail) => {
    const child = spawn('node', [worker, ...args], { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, ...env } })
    let out = ''
    let err = ''
    child.stdout.setEncoding('utf8').on('data', (d: string) => (out += d))
    child.stderr.setEncoding('utf8').on('data', (d: string) => (err += d))
    child.once('error', fail)
    child.once('close', (code) => done({ code, stdoutLines: out.split('\n').filter((l) => l !== ''), stderr: err.slice(-3000) }))
  })
}

export interface StreamInfo {
  codec_name: string
  codec_type: string
  pix_fmt?: string
  width?: number
  height?: number
  r_frame_rate?: string
  nb_read_frames?: string
}

export function probe(file: string): { streams: StreamInfo[]; duration: number } {
  const json = JSON.parse(
    execFileSync('ffprobe', ['-v', 'error', '-count_frames', '-show_entries', 'stream=codec_name,codec_type,pix_fmt,width,height,r_frame_rate,nb_read_frames:format=duration', '-of', 'json', file], { encoding: 'utf8' }),
  )
  return { streams: json.streams, duration: Number(json.format.duration) }
}

/** RGB of the pixel at (x, y) of the frame shown at `seconds`. */
export function pixelAt(file: string, seconds: number, x: number, y: number): [number, number, number] {
  const raw = execFileSync('ffmpeg', ['-v', 'error', '-ss', String(seconds), '-i', file, '-frames:v', '1', '-vf', `format=rgb24,crop=1:1:${x}:${y}`, '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'])
  return [raw[0], raw[1], raw[2]]
}

/** Red channel of the pixel at (x, y) of every frame of a file, in order. */
export function redOfEveryFrame(file: string, x: number, y: number): number[] {
  const raw = execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-vf', `format=rgb24,crop=1:1:${x}:${y}`, '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'])
  return Array.from({ length: raw.length / 3 }, (_, i) => raw[i * 3])
}
