// The render worker as the export runs it: fixture projects to MP4 and GIF, checked with ffprobe and
// pixel reads of decoded frames, and the JSON-lines protocol on standard output.
import { spawn } from 'node:child_process'
import { existsSync, mkdirSync, readdirSync, statSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { retimeProject } from '../../web/export/retimeProject'
import { audioLayer, FixtureBundle, pixelAt, probe, project, redOfEveryFrame, runWorker, videoLayer, workerPath } from './workerRun'

let bundle: FixtureBundle
beforeAll(() => {
  bundle = new FixtureBundle()
})
afterAll(() => bundle?.remove())

const args = (props: string, output: string, extra: string[]) => [
  `--serve-url=${bundle.dir}`, `--props=${props}`, `--output=${output}`, '--gl=angle', `--shell-cache=${bundle.dir}/no-cache`, ...extra,
]
const near = (actual: number[], expected: number[], tolerance = 12) => expected.every((v, i) => Math.abs(v - actual[i]) <= tolerance)

describe('render worker', { timeout: 150_000 }, () => {
  it('renders a red project to H.264 with the JSON-lines protocol', async () => {
    const output = bundle.out('red.mp4')
    const run = await runWorker(args(bundle.props({ project: project(), assetUrls: {}, cursorTracks: {} }), output, ['--codec=h264', '--scale=1', '--concurrency=3', '--muted', '--crf=23']))
    expect(run.code, run.stderr).toBe(0)

    const messages = run.stdoutLines.map((l) => JSON.parse(l))
    expect(messages.filter((m) => m.type === 'done')).toHaveLength(1)
    expect(messages.at(-1)).toEqual({ type: 'done' })
    const rendered = messages.filter((m) => m.type === 'progress').map((m) => m.rendered)
    expect(rendered.every((r, i) => i === 0 || r >= rendered[i - 1])).toBe(true)
    expect(rendered.at(-1)).toBe(45)

    const info = probe(output)
    expect(info.streams).toHaveLength(1)
    expect(info.streams[0]).toMatchObject({ codec_name: 'h264', pix_fmt: 'yuv420p', width: 360, height: 640, r_frame_rate: '30/1', nb_read_frames: '45' })
    expect(info.duration).toBeCloseTo(1.5, 1)
    expect(near(pixelAt(output, 0.5, 180, 320), [255, 0, 0])).toBe(true)
  })

  it('renders at another frame rate and at the even size of an odd project', async () => {
    const output = bundle.out('odd24.mp4')
    const props = { project: retimeProject(project({ resolution: { width: 361, height: 641 } }), 24), assetUrls: {}, cursorTracks: {} }
    const run = await runWorker(args(bundle.props(props), output, ['--codec=h264', '--scale=1', '--concurrency=2', '--muted', '--crf=28']))
    expect(run.code, run.stderr).toBe(0)
    expect(probe(output).streams[0]).toMatchObject({ width: 362, height: 642, r_frame_rate: '24/1', nb_read_frames: '36' })
  })

  it('draws a staged video and mixes its sound with an audio layer', async () => {
    const v1 = bundle.media('v1.webm', ['-f', 'lavfi', '-i', 'color=c=blue:s=64x64:r=30:d=2', '-f', 'lavfi', '-i', 'sine=f=440:d=2', '-c:v', 'libvpx-vp9', '-c:a', 'libopus', '-shortest'])
    const a1 = bundle.media('a1.wav', ['-f', 'lavfi', '-i', 'sine=f=660:d=3'])
    const p = project({ layers: [videoLayer({ durationInFrames: 30 }), audioLayer({ startFrame: 10, durationInFrames: 30, trimStartFrame: 5, fadeInFrames: 5, fadeOutFrames: 5, volume: 0.8 })] })
    const output = bundle.out('av.mp4')
    const run = await runWorker(args(bundle.props({ project: p, assetUrls: { v1, a1 }, cursorTracks: {} }), output, ['--codec=h264', '--scale=1', '--concurrency=3', '--crf=23']))
    expect(run.code, run.stderr).toBe(0)
    const info = probe(output)
    expect(info.streams.map((s) => s.codec_name).sort()).toEqual(['aac', 'h264'])
    expect(near(pixelAt(output, 0.3, 180, 320), [0, 0, 255], 16)).toBe(true)
    // After the video layer ends the background shows again.
    expect(near(pixelAt(output, 1.3, 180, 320), [255, 0, 0], 16)).toBe(true)
  })

  it('shows the exact picture of each frame of a trimmed clip', async () => {
    // Frame n of the clip is rgb(12n, 0, 0); the layer starts at clip frame 3.
    const clip = bundle.media('numbered.webm', ['-f', 'lavfi', '-i', "color=c=black:s=64x64:r=30:d=0.7,format=rgb24,geq=r='N*12':g=0:b=0", '-c:v', 'libvpx-vp9', '-lossless', '1', '-pix_fmt', 'yuv420p'])
    const p = project({ durationInFrames: 16, resolution: { width: 64, height: 64 }, layers: [videoLayer({ assetId: 'n', durationInFrames: 16, trimStartFrame: 3 })] })
    const output = bundle.out('numbered.mp4')
    const run = await runWorker(args(bundle.props({ project: p, assetUrls: { n: clip }, cursorTracks: {} }), output, ['--codec=h264', '--scale=1', '--concurrency=3', '--muted', '--crf=18']))
    expect(run.code, run.stderr).toBe(0)
    const source = redOfEveryFrame(join(bundle.dir, clip), 32, 32)
    const shown = redOfEveryFrame(output, 32, 32)
    expect(shown).toHaveLength(16)
    shown.forEach((red, frame) => expect(Math.abs(red - source[frame + 3]), `frame ${frame}: ${shown} against ${source}`).toBeLessThanOrEqual(4))
  })

  it('writes a smaller file at a higher CRF', async () => {
    // A few detailed frames show the CRF's effect; the two renders run side by side, one page each,
    // since starting the browser is most of a short render's time.
    const clip = bundle.media('noise.webm', ['-f', 'lavfi', '-i', 'testsrc2=s=180x320:r=30:d=0.2', '-c:v', 'libvpx-vp9', '-lossless', '1'])
    const props = bundle.props({ project: project({ durationInFrames: 4, resolution: { width: 180, height: 320 }, layers: [videoLayer({ assetId: 'n', durationInFrames: 4 })] }), assetUrls: { n: clip }, cursorTracks: {} })
    const sizes = await Promise.all(
      [18, 28].map(async (crf) => {
        const output = bundle.out(`crf${crf}.mp4`)
        const run = await runWorker(args(props, output, ['--codec=h264', '--scale=1', '--concurrency=1', '--muted', `--crf=${crf}`]))
        expect(run.code, run.stderr).toBe(0)
        expect(probe(output).streams[0].nb_read_frames).toBe('4')
        return statSync(output).size
      }),
    )
    expect(sizes[0]).toBeGreaterThan(sizes[1] * 1.3)
  })

  it('renders a scaled GIF with every n-th frame', async () => {
    const output = bundle.out('red.gif')
    const run = await runWorker(args(bundle.props({ project: project(), assetUrls: {}, cursorTracks: {} }), output, ['--codec=gif', '--scale=0.5', '--concurrency=2', '--muted', '--every-nth-frame=2']))
    expect(run.code, run.stderr).toBe(0)
    expect(probe(output).streams[0]).toMatchObject({ codec_name: 'gif', width: 180, height: 320, r_frame_rate: '15/1', nb_read_frames: '23' })
    expect(near(pixelAt(output, 0.2, 90, 160), [255, 0, 0], 20)).toBe(true)
  })

  it('reports a render input it cannot read as an error line and a failing exit', async () => {
    const run = await runWorker(args(bundle.out('missing.json'), bundle.out('never.mp4'), ['--codec=h264']))
    expect(run.code).not.toBe(0)
    const last = JSON.parse(run.stdoutLines.at(-1)!)
    expect(last.type).toBe('error')
    expect(last.message).toContain('missing.json')
    expect(run.stdoutLines.some((l) => l.includes('"done"'))).toBe(false)
  })

  it('leaves nothing under the final name when killed halfway; the next export to the folder removes its stale partial file', async () => {
    const folder = join(bundle.dir, 'killed')
    mkdirSync(folder)
    const output = join(folder, 'killed.mp4')
    const props = bundle.props({ project: project({ durationInFrames: 600 }), assetUrls: {}, cursorTracks: {} })
    // Its own process group, as the shell plugin starts it, so ffmpeg dies with it.
    const child = spawn('node', [workerPath, ...args(props, output, ['--codec=h264', '--scale=1', '--concurrency=2', '--muted'])], { stdio: ['ignore', 'pipe', 'ignore'], detached: true })
    const exited = new Promise((done) => child.once('close', done))
    const partial = `.killed.mp4.${child.pid}.partial`
    let out = ''
    await new Promise<void>((writing) =>
      child.stdout.setEncoding('utf8').on('data', (d: string) => {
        out += d
        if (/"rendered":[1-9]/.test(out) && existsSync(join(folder, partial))) writing()
      }),
    )
    process.kill(-child.pid!, 'SIGKILL')
    await exited
    expect(existsSync(output)).toBe(false)
    expect(readdirSync(folder)).toEqual([partial])

    // Beside it: the partial file of an export still running (this process stands in for its
    // worker) and files of other programs, which the next export leaves alone.
    const others = [`.live.mp4.${process.pid}.partial`, '.notes.txt.123.partial', 'clip.mp4.partial', '.draft.partial']
    for (const name of others) writeFileSync(join(folder, name), 'x')
    const run = await runWorker(args(bundle.props({ project: project({ durationInFrames: 3 }), assetUrls: {}, cursorTracks: {} }), join(folder, 'next.mp4'), ['--codec=h264', '--muted']))
    expect(run.code, run.stderr).toBe(0)
    expect(readdirSync(folder).sort()).toEqual([...others, 'next.mp4'].sort())
  })
})
