// The export dialog's size estimate against files the render worker really writes, for the kinds of
// project people export: each estimate must be within 2× of the real size.
import { statSync } from 'node:fs'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { estimateExportSizeMb, pictureDetail } from '../../web/export/exportSettings'
import { exportScale, productionArgs } from '../../web/export/renderArgs'
import { retimeProject } from '../../web/export/retimeProject'
import type { ExportOptions } from '../../web/export/types'
import { newDeviceLayer, newScreenRecordingLayer, newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Project } from '../../web/model/project'
import { FixtureBundle, runWorker, workerPath } from './workerRun'

let bundle: FixtureBundle
let recording = ''
beforeAll(() => {
  bundle = new FixtureBundle()
  // A page scrolling under a pointer, as screen recordings mostly are.
  recording = bundle.media('screen.mp4', [
    '-f', 'lavfi', '-i', 'color=c=0xf4f4f5:s=1280x800:r=30:d=4,drawgrid=w=320:h=48:t=3:c=0x3f3f46,drawbox=x=40:y=60:w=400:h=22:c=0x2563eb:t=fill,scroll=v=0.004',
    '-c:v', 'libx264', '-pix_fmt', 'yuv420p',
  ])
})
afterAll(() => bundle?.remove())

const SECONDS = 3
const FPS = 30

function base(name: string, over: Partial<Project> = {}): Project {
  const text = { ...newTextLayer({ id: 'title', fps: FPS, text: 'Ship it faster' }), durationInFrames: SECONDS * FPS, y: -600 }
  return { ...createProject(name, { width: 1080, height: 1920 }), fps: FPS, durationInFrames: SECONDS * FPS, layers: [text], ...over }
}

const flatText = () => base('text on a flat background', { background: { kind: 'solid', color: '#101014' } })
const photo = () =>
  base('a photo background', { background: { kind: 'effect', effect: { kind: 'image-bg', url: '/backgrounds/abstract/amber-bokeh.jpg', blur: 0 } } as Project['background'] })
function recordingInDevice(): Project {
  const frames = SECONDS * FPS
  const rec = newScreenRecordingLayer({ id: 'rec', assetId: 'rec', name: 'Recording', durationInFrames: frames, recordedWidth: 1280, recordedHeight: 800, recordedFps: 30 })
  const device = newDeviceLayer({ id: 'dev', mockup: 'iphone-15', video: { id: 'rec', durationInFrames: frames } })
  return base('a screen recording in a device', {
    background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#3B0764' }] },
    layers: [rec, device, ...base('').layers],
  })
}

type Choice = Omit<ExportOptions, 'outputPath'>
const mp4 = (over: Partial<Choice> = {}): Choice => ({ format: 'mp4', resolution: '1080p', quality: 'med', fps: FPS, ...over })
const gif = (over: Partial<Choice> = {}): Choice => ({ format: 'gif', resolution: '1080p', quality: 'med', fps: FPS, ...over })

const table: [string, () => Project, Choice][] = [
  ['text on a flat background, MP4', flatText, mp4()],
  ['a photo background, MP4', photo, mp4()],
  ['a screen recording in a device, MP4', recordingInDevice, mp4()],
  ['a screen recording in a device, MP4 in 4K', recordingInDevice, mp4({ resolution: '4k' })],
  ['text on a flat background, GIF', flatText, gif()],
  ['a photo background, GIF', photo, gif()],
  ['a screen recording in a device, GIF', recordingInDevice, gif()],
]

describe('export size estimate against real exports', { timeout: 900_000 }, () => {
  it.each(table)('%s', async (name, make, choice) => {
    const project = make()
    const output = bundle.out(`${name.replace(/\W+/g, '-')}.${choice.format}`)
    const props = bundle.props({ project: retimeProject(project, choice.fps), assetUrls: { rec: recording }, cursorTracks: {} })
    const job = { propsPath: props, output, scale: exportScale(choice.resolution, project.resolution), concurrency: 4, muted: true }
    const paths = { worker: workerPath, bundle_dir: bundle.dir, shell_zip: `${bundle.dir}/no-shell.zip`, shell_cache: `${bundle.dir}/no-cache` }
    const [worker, ...args] = productionArgs(paths, { ...choice, outputPath: output }, job)
    const run = await runWorker(args, worker)
    expect(run.code, run.stderr).toBe(0)
    const real = statSync(output).size / 1_048_576
    const estimate = estimateExportSizeMb({ ...project, detail: pictureDetail(project) }, choice)
    console.log(`${name}: estimate ${estimate.toFixed(3)} MiB, real ${real.toFixed(3)} MiB, estimate ÷ real ${(estimate / real).toFixed(2)}`)
    expect(estimate / real).toBeGreaterThan(0.5)
    expect(estimate / real).toBeLessThan(2)
  })
})
