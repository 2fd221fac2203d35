import { describe, expect, it } from 'vitest'
import type { Layer, Project } from '@/model/project'
import { developerArgs, exportScale, isMuted, productionArgs, renderConcurrency, type RenderJob } from './renderArgs'
import { developerProgress, splitLines, workerLine, workerResult, type WorkerState } from './renderOutput'
import { retimeProject } from './retimeProject'
import { stagedUrls } from './stageProjectAssets'
import type { ExportOptions } from './types'

const base = { transitions: [], name: 'L' }
const project = (over: Partial<Project> = {}): Project =>
  ({
    id: 'p', name: 'P', fps: 60, durationInFrames: 600, resolution: { width: 1080, height: 1920 },
    background: { kind: 'solid', color: '#000' }, backgroundSegments: [], layers: [], selectedLayerId: null,
    ui: {} as Project['ui'], createdAt: 0, updatedAt: 0, ...over,
  }) as Project

describe('render settings', () => {
  it.each([
    [2, 2], [4, 3], [8, 6], [16, 8], [64, 8], [1, 2], [undefined, 3], [0, 3],
  ])('concurrency for %s processors is %s', (cores, expected) => {
    expect(renderConcurrency(cores)).toBe(expected)
  })

  it.each([
    ['1080p', 1080, 1920, 1],
    ['4k', 1080, 1920, 2],
    ['1080p', 886, 1920, 1080 / 886],
    ['source', 886, 1920, 1],
    ['1080p', 20000, 30000, 0.1],
  ] as const)('scale at %s of %s×%s is %s', (resolution, width, height, expected) => {
    expect(exportScale(resolution, { width, height })).toBeCloseTo(expected, 10)
  })

  it('mutes only renders without audio and video layers', () => {
    const layer = (type: string) => ({ ...base, id: type, type, startFrame: 0, durationInFrames: 1 }) as unknown as Layer
    expect(isMuted(project({ layers: [layer('screen-recording'), layer('text')] }))).toBe(true)
    expect(isMuted(project({ layers: [layer('screen-recording'), layer('audio')] }))).toBe(false)
    expect(isMuted(project({ layers: [layer('video')] }))).toBe(false)
    expect(isMuted(project())).toBe(true)
  })
})

describe('command lines', () => {
  const paths = { bundle_dir: '/d/render/bundle', worker: '/r/resources/render/worker', shell_zip: '/r/z.zip', shell_cache: '/d/render/chrome-shell' }
  const job: RenderJob = { propsPath: '/d/export-tmp/props-1.json', output: '/d/exports/a.mp4', scale: 2, concurrency: 6, muted: true }
  const opts = (over: Partial<ExportOptions>): ExportOptions => ({ format: 'mp4', resolution: '4k', quality: 'high', fps: 30, outputPath: '/home/u/a.mp4', ...over })

  it('runs the worker with the bundle, input, output and quality', () => {
    expect(productionArgs(paths, opts({}), job)).toEqual([
      '/r/resources/render/worker', '--serve-url=/d/render/bundle', '--props=/d/export-tmp/props-1.json', '--output=/d/exports/a.mp4',
      '--codec=h264', '--scale=2', '--concurrency=6', '--gl=angle', '--shell-zip=/r/z.zip', '--shell-cache=/d/render/chrome-shell',
      '--muted', '--crf=18',
    ])
    const gif = productionArgs(paths, opts({ format: 'gif', quality: 'low' }), { ...job, muted: false })
    expect(gif.slice(4, 5)).toEqual(['--codec=gif'])
    expect(gif.at(-1)).toBe('--every-nth-frame=4')
    expect(gif.some((a) => a.startsWith('--crf') || a === '--muted')).toBe(false)
  })

  it.each([
    ['mp4', 'low', '--crf=28'], ['mp4', 'med', '--crf=23'], ['mp4', 'high', '--crf=18'],
    ['gif', 'low', '--every-nth-frame=4'], ['gif', 'med', '--every-nth-frame=2'], ['gif', 'high', '--every-nth-frame=1'],
  ] as const)('%s at %s ends with %s on both paths', (format, quality, last) => {
    expect(productionArgs(paths, opts({ format, quality }), job).at(-1)).toBe(last)
    expect(developerArgs('vellorand-render', opts({ format, quality }), job, null).at(-1)).toBe(last)
  })

  it('runs the developer renderer with the dialog path and the found browser', () => {
    expect(developerArgs('vellorand-render', opts({ quality: 'med' }), job, '/opt/chrome')).toEqual([
      'exec', 'vellorand-render', 'render', 'web/render', 'Vellorand', '/home/u/a.mp4', '--props=/d/export-tmp/props-1.json',
      '--codec=h264', '--scale=2', '--concurrency=6', '--hardware-acceleration=if-possible', '--gl=angle', '--x264-preset=fast',
      '--image-format=jpeg', '--jpeg-quality=80', '--browser-executable=/opt/chrome', '--muted', '--crf=23',
    ])
  })
})

describe('retimeProject', () => {
  const text = {
    ...base, id: 't', type: 'text', startFrame: 1, durationInFrames: 1, staggerFrames: 3,
    counter: { from: 0, to: 9, durationInFrames: 60, delayFrames: 7 },
    intro: { effect: 'fade', durationInFrames: 15, easing: 'linear' }, outro: { effect: 'fade', durationInFrames: 0, easing: 'linear' },
  } as unknown as Layer
  const layers = [
    { ...base, id: 'v', type: 'video', assetId: 'a', startFrame: 60, durationInFrames: 120, trimStartFrame: 30,
      transitions: [{ property: 'x', fromFrame: 10, toFrame: 21, fromValue: 0, toValue: 1, easing: 'linear' }] },
    { ...base, id: 'a', type: 'audio', assetId: 'b', startFrame: 0, durationInFrames: 600, trimStartFrame: 9, fadeInFrames: 30, fadeOutFrames: 1, volume: 1, loop: false },
    { ...base, id: 'r', type: 'screen-recording', assetId: 'c', startFrame: 0, durationInFrames: 600, trimStartFrame: 4, clicks: { style: 'ring', color: '#fff', size: 1, durationFrames: 18 } },
    { ...base, id: 'd', type: 'device', startFrame: 0, durationInFrames: 600, cameraKeyframes: [{ id: 'k', frame: 45 }],
      cameraSegments: [{ id: 's', startFrame: 100, durationInFrames: 1, rampInFrames: 20, rampOutFrames: 0 }] },
    text,
  ] as unknown as Layer[]
  const p = project({ layers, backgroundSegments: [{ id: 'b', startFrame: 31, durationInFrames: 90, rampInFrames: 6, rampOutFrames: 0 } as never] })

  it('keeps a project at its own rate as it is', () => {
    expect(retimeProject(p, 60)).toBe(p)
  })

  it('scales every frame field, rounding halves up, keeping lengths at least 1', () => {
    const r = retimeProject(p, 30)
    expect(r.fps).toBe(30)
    expect(r.durationInFrames).toBe(300)
    expect(r.backgroundSegments[0]).toMatchObject({ startFrame: 16, durationInFrames: 45, rampInFrames: 3, rampOutFrames: 0 })
    const [v, a, rec, d, t] = r.layers as unknown as Record<string, any>[]
    expect(v).toMatchObject({ id: 'v', startFrame: 30, durationInFrames: 60, trimStartFrame: 15 })
    expect(v.transitions[0]).toMatchObject({ fromFrame: 5, toFrame: 11 })
    expect(a).toMatchObject({ trimStartFrame: 5, fadeInFrames: 15, fadeOutFrames: 1 })
    expect(rec).toMatchObject({ trimStartFrame: 2, clicks: { durationFrames: 9 } })
    expect(d.cameraKeyframes[0].frame).toBe(23)
    expect(d.cameraSegments[0]).toMatchObject({ startFrame: 50, durationInFrames: 1, rampInFrames: 10, rampOutFrames: 0 })
    expect(t).toMatchObject({ startFrame: 1, durationInFrames: 1, staggerFrames: 2, counter: { durationInFrames: 30, delayFrames: 4 } })
    expect(t.intro.durationInFrames).toBe(8)
    expect(t.outro.durationInFrames).toBe(0)
    expect(r.layers.map((l) => l.id)).toEqual(['v', 'a', 'r', 'd', 't'])
  })

  it('never makes a layer or the project zero frames long', () => {
    const r = retimeProject(project({ durationInFrames: 1, layers: [text] }), 24)
    expect(r.durationInFrames).toBe(1)
    expect(r.layers[0].durationInFrames).toBe(1)
    expect(p.layers[4]).toBe(text) // the input is left alone
  })
})

describe('renderer output', () => {
  const fresh = (): WorkerState => ({ failure: null, finished: false })

  it('turns worker lines into progress, logs and a result', () => {
    const s = fresh()
    expect(workerLine('{"type":"progress","rendered":50}', 'stdout', 300, s)).toEqual([{ kind: 'progress', percent: 50 / 300, rendered: 50, total: 300 }])
    expect(workerLine(' {"type":"progress","progress":0.5,"rendered":1,"total":0} ', 'stdout', 0, s)).toEqual([{ kind: 'progress', percent: 0.5, rendered: 1, total: 1 }])
    expect(workerLine('  not json\t', 'stderr', 300, s)).toEqual([{ kind: 'log', line: '  not json\t', stream: 'stderr' }])
    expect(workerLine('[1,2]', 'stdout', 300, s)).toEqual([{ kind: 'log', line: '[1,2]', stream: 'stdout' }])
    expect(workerLine('{"type":"error"}', 'stdout', 300, s)).toEqual([{ kind: 'log', line: 'error', stream: 'stderr' }])
    workerLine('{"type":"error","message":"boom"}', 'stdout', 300, s)
    expect(workerResult(1, s, '/o.mp4')).toEqual({ kind: 'error', message: 'Render failed: boom' })
  })

  it('succeeds only with exit 0 and a done line', () => {
    const s = fresh()
    expect(workerResult(0, s, '/o.mp4')).toEqual({ kind: 'error', message: 'Render failed (exit 0). See log above.' })
    expect(workerLine('{"type":"done"}', 'stdout', 1, s)).toEqual([])
    expect(workerResult(0, s, '/o.mp4')).toEqual({ kind: 'done', outputPath: '/o.mp4' })
    expect(workerResult(-1, s, '/o.mp4')).toEqual({ kind: 'error', message: 'Render failed (exit -1). See log above.' })
  })

  it.each([
    ['Rendered 12/300', { rendered: 12, total: 300 }],
    ['rendered   7 / 70 frames', { rendered: 7, total: 70 }],
    ['Encoding 12 / 0', { rendered: 12, total: 240 }],
    ['no numbers here', null],
    ['0/0', { rendered: 0, total: 240 }],
  ])('developer line %j', (line, expected) => {
    const event = developerProgress(line, 240)
    expect(event).toEqual(expected && { kind: 'progress', ...expected, percent: expected.rendered / expected.total })
  })

  it('splits output at line ends and drops empty lines', () => {
    expect(splitLines('a\r\nb\n\n  \nc')).toEqual(['a', 'b', 'c'])
  })

  it('reads both forms of the staging answer', () => {
    expect(stagedUrls({ assets: { a: '/public/export-assets/a.mp4' }, meta: { a: '/m' } })).toEqual({
      assetUrls: { a: '/public/export-assets/a.mp4' }, cursorTrackUrls: { a: '/m' },
    })
    expect(stagedUrls({ a: '/x' })).toEqual({ assetUrls: { a: '/x' }, cursorTrackUrls: {} })
  })
})
