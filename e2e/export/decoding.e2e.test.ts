// What the render worker decodes and how it gives up: the media frames each clip needs for the exported
// frames, those frames decoded from inside a clip exactly as from its start, a clip outside the export
// never touched, and a render that stops moving failed with what it waited for.
import { execFileSync } from 'node:child_process'
import { writeFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { createServer, type Server, type Socket } from 'node:net'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Project } from '../../web/model/project'
import { decodeStills } from './decodedStills'
import { FixtureBundle, project, runWorker, videoLayer } from './workerRun'

const { stillsPlan, lowestStillNeeded } = createRequire(import.meta.url)('../../resources/render/stills.js')
const { fitPages } = createRequire(import.meta.url)('../../resources/render/fit.js')

let bundle: FixtureBundle
beforeAll(() => {
  bundle = new FixtureBundle()
})
afterAll(() => bundle?.remove())

const planOf = (p: Project) => Object.fromEntries([...stillsPlan(p)].map(([id, e]) => [id, [e.first, e.last]]))

describe('clips decoded for an export', () => {
  it.each([
    ['a clip over the whole export', [videoLayer({ startFrame: 0, durationInFrames: 45 })], { v1: [0, 44] }],
    ['a clip longer than the export, trimmed', [videoLayer({ startFrame: 10, durationInFrames: 500, trimStartFrame: 7 })], { v1: [7, 41] }],
    ['a clip starting before the export', [videoLayer({ startFrame: -20, durationInFrames: 30 })], { v1: [20, 29] }],
    ['a clip starting after the export', [videoLayer({ startFrame: 45, durationInFrames: 30 })], {}],
    ['a clip ending before the export starts', [videoLayer({ startFrame: -30, durationInFrames: 30 })], {}],
    ['a hidden clip', [videoLayer({ hidden: true })], {}],
    ['one clip shown by two layers', [videoLayer({ durationInFrames: 5 }), videoLayer({ id: 'b', startFrame: 40, trimStartFrame: 100 })], { v1: [0, 104] }],
  ])('%s', (_, layers, expected) => {
    expect(planOf(project({ durationInFrames: 45, layers }))).toEqual(expected)
  })

  it('lets go of the stills no later frame shows', () => {
    const [{ uses }] = stillsPlan(project({ durationInFrames: 100, layers: [videoLayer({ durationInFrames: 20, trimStartFrame: 5 }), videoLayer({ id: 'b', startFrame: 50, durationInFrames: 20 })] })).values()
    expect([0, 10, 19, 20, 50, 69, 70].map((frame) => lowestStillNeeded(uses, frame))).toEqual([0, 0, 0, 0, 0, 19, Infinity])
  })

  it('decodes frames from inside a clip exactly as decoding it from its start gives them', () => {
    // A 24 fps clip with keyframes 2 s apart, shown at 60 fps: the pictures of a rate conversion depend
    // on where decoding starts unless the clip keeps its own timestamps.
    const clip = join(bundle.dir, 'public/export-assets/24fps.mp4')
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc2=s=96x64:r=24:d=3', '-c:v', 'libx264', '-g', '48', clip])
    const whole = decodeStills(clip, 60)
    expect(whole).toHaveLength(180)
    for (const [first, last] of [[0, 9], [61, 81], [170, 400]]) {
      const got = decodeStills(clip, 60, first, last)
      expect(got, `frames ${first} to ${last}`).toHaveLength(Math.min(last, 179) - first + 1)
      got.forEach((image, i) => expect(image.equals(whole[first + i]), `frame ${first + i}`).toBe(true))
    }
    // Stills are never made larger than the box, and keep their shape.
    const size = (jpeg: Buffer) => execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=width,height', '-of', 'csv=p=0', '-'], { input: jpeg, encoding: 'utf8' }).trim()
    expect([size(decodeStills(clip, 60, 0, 0, 200)[0]), size(decodeStills(clip, 60, 0, 0, 48)[0])]).toEqual(['96,64', '48,32'])
  })

  it('never decodes a clip outside the exported frames', { timeout: 120_000 }, async () => {
    // Not a video at all: decoding it fails the render, so the render passes only when it is left alone.
    writeFileSync(join(bundle.dir, 'public/export-assets/broken.mp4'), 'not a video')
    const render = (startFrame: number) => {
      const layers = [videoLayer({ assetId: 'broken', startFrame, durationInFrames: 30 })]
      const props = bundle.props({ project: project({ durationInFrames: 6, layers }), assetUrls: { broken: '/public/export-assets/broken.mp4' }, cursorTracks: {} })
      return runWorker([`--serve-url=${bundle.dir}`, `--props=${props}`, `--output=${bundle.out(`broken-${startFrame}.mp4`)}`, '--concurrency=2', '--muted'])
    }
    const [after, inside] = await Promise.all([render(6), render(3)])
    expect(after.code, after.stderr).toBe(0)
    expect(inside.code).toBe(1)
    expect(JSON.parse(inside.stdoutLines.at(-1)!).message).toMatch(/^the video \/public\/export-assets\/broken\.mp4 could not be decoded: /)
  })
})

describe('a render that stops moving', () => {
  let hanging: Server
  const sockets: Socket[] = []
  beforeAll(async () => {
    // Takes requests and never answers them.
    hanging = createServer((socket) => void sockets.push(socket))
    await new Promise<void>((done) => hanging.listen(0, '127.0.0.1', done))
  })
  afterAll(() => {
    for (const s of sockets) s.destroy()
    hanging?.close()
  })

  it('fails once nothing moved for the stall time, naming what a frame waits for', { timeout: 120_000 }, async () => {
    const port = (hanging.address() as { port: number }).port
    const photo = `http://127.0.0.1:${port}/photo.jpg`
    const background = { kind: 'effect', effect: { kind: 'image-bg', assetId: 'photo', blur: 0, fit: 'cover' }, seed: 0, baseColor: '#0a0a0a', opacity: 1 }
    const props = bundle.props({ project: project({ durationInFrames: 4, background: background as Project['background'] }), assetUrls: { photo }, cursorTracks: {} })
    const run = await runWorker([`--serve-url=${bundle.dir}`, `--props=${props}`, `--output=${bundle.out('stalled.mp4')}`, '--concurrency=1', '--muted'], undefined, {
      VELLORAND_RENDER_STALL_SECONDS: '8',
    })
    expect(run.code, run.stderr).toBe(1)
    expect(JSON.parse(run.stdoutLines.at(-1)!).message).toBe(`nothing was loaded, decoded or drawn for 8 s: frame 0 still waiting for image ${photo}`)
  })
})

describe('pages of an export', () => {
  const GiB = 2 ** 30
  it.each([
    ['an idle machine', { cores: 8, load: 0, availableBytes: 16 * GiB }, 4],
    ['as many as asked for at most', { cores: 64, load: 0, availableBytes: 64 * GiB, requested: 3 }, 3],
    ['no more than frames', { cores: 8, load: 0, availableBytes: 16 * GiB, frames: 2 }, 2],
    ['a busy machine', { cores: 8, load: 9.5, availableBytes: 16 * GiB }, 1],
    ['half the cores busy', { cores: 8, load: 4, availableBytes: 16 * GiB }, 2],
    ['little memory', { cores: 8, load: 0, availableBytes: 1.3 * GiB }, 2],
    ['no memory to speak of', { cores: 8, load: 0, availableBytes: 0.1 * GiB }, 1],
  ])('%s', (_, machine, expected) => {
    expect(fitPages({ requested: 6, frames: 240, ...machine })).toBe(expected)
  })
})
