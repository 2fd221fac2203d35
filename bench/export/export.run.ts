// Export throughput of real projects through the render worker, all measured in one run: a gradient-only
// project, a device showing a screen recording, and every shipped sample (their clips and sound stood in
// for by generated media of the same length), each cut to BENCH_FRAMES frames (240) at its own size and
// rate. For each: the worker at the export's concurrency (it fits its pages to the machine), the worker
// at one page, and the encode floor (ffmpeg alone encoding the worker's own pictures with the same
// settings), with frames/s, the time to the first frame drawn and the peak memory summed over every
// process. BENCH_BASE (a checkout with its render page built) adds that build's worker on the same input.
// Every output is checked (frame count, size, a pixel against the others). BENCH_CONCURRENCY overrides
// the pages asked for; BENCH_PROJECTS (comma-separated names) picks projects.
import { execFileSync, spawn } from 'node:child_process'
import { createReadStream, cpSync, mkdirSync, symlinkSync } from 'node:fs'
import { createRequire } from 'node:module'
import { cpus, loadavg } from 'node:os'
import { join, resolve } from 'node:path'
import { afterAll, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { isMuted, renderConcurrency } from '../../web/export/renderArgs'
import { newDeviceLayer, newScreenRecordingLayer, newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Project } from '../../web/model/project'
import { SAMPLE_TEMPLATES } from '../../web/templates/samples'
import { FixtureBundle, pixelAt, probe, workerPath } from '../../e2e/export/workerRun'

const { encoderArgs } = createRequire(import.meta.url)('../../resources/render/media.js')
const frames = Number(process.env.BENCH_FRAMES ?? 240)
const base = process.env.BENCH_BASE
const picked = process.env.BENCH_PROJECTS?.split(',')
const bundle = new FixtureBundle()
afterAll(() => bundle.remove())

interface Bench {
  name: string
  props: RenderInputProps
}

function gradientOnly(): Bench {
  const project: Project = {
    ...createProject('gradient', { width: 1080, height: 1920 }), fps: 60, durationInFrames: frames,
    background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#3B0764' }] },
  }
  return { name: 'gradient only', props: { project, assetUrls: {}, cursorTracks: {} } }
}

function deviceWithRecording(): Bench {
  const recording = bundle.media('rec.mp4', ['-f', 'lavfi', '-i', `testsrc2=s=1280x800:r=60:d=${Math.ceil(frames / 60) + 1}`, '-c:v', 'libx264', '-preset', 'ultrafast', '-pix_fmt', 'yuv420p'])
  const rec = newScreenRecordingLayer({ id: 'rec', assetId: 'rec', name: 'Recording', durationInFrames: frames, recordedWidth: 1280, recordedHeight: 800, recordedFps: 60 })
  const device = newDeviceLayer({ id: 'dev', mockup: 'iphone-15', video: { id: 'rec', durationInFrames: frames } })
  const text = { ...newTextLayer({ id: 'title', fps: 60, text: 'Ship it faster' }), durationInFrames: frames, y: -700 }
  const project: Project = { ...gradientOnly().props.project, name: 'device', layers: [rec, device, text] }
  return { name: 'device with a recording', props: { project, assetUrls: { rec: recording }, cursorTracks: {} } }
}

/** A shipped sample cut to the bench's length, its clips and sound stood in for by generated media as long as the layers use. */
function sample(slug: string, project: Project): Bench {
  const assetUrls: Record<string, string> = {}
  for (const layer of project.layers) {
    if (layer.type !== 'video' && layer.type !== 'audio' && layer.type !== 'screen-recording') continue
    if (assetUrls[layer.assetId]) continue
    const seconds = Math.ceil(((layer.trimStartFrame ?? 0) + layer.durationInFrames) / project.fps) + 1
    assetUrls[layer.assetId] =
      layer.type === 'audio'
        ? bundle.media(`${slug}-${layer.assetId}.m4a`, ['-f', 'lavfi', '-i', `sine=f=330:d=${seconds}`, '-c:a', 'aac'])
        : bundle.media(`${slug}-${layer.assetId}.mp4`, ['-f', 'lavfi', '-i', `testsrc2=s=886x1920:r=30:d=${seconds}`, '-c:v', 'libx264', '-preset', 'ultrafast', '-pix_fmt', 'yuv420p'])
  }
  return { name: `sample "${project.name}"`, props: { project: { ...project, durationInFrames: Math.min(frames, project.durationInFrames) }, assetUrls, cursorTracks: {} } }
}

interface Measured {
  seconds: number
  firstFrameSeconds?: number
  peakMb: number
  cpuSeconds: number
  /** The worker's diagnostics: the pages it chose and where each frame's time went. */
  notes: string[]
}

/**
 * Runs a program (its standard input read from `stdinFile`), samples the memory of it and all its
 * descendants, and notes when its first progress line tells of a frame drawn.
 */
function measure(cmd: string, args: string[], stdinFile?: string): Promise<Measured> {
  return new Promise((done, fail) => {
    const started = performance.now()
    const child = spawn(cmd, args, { stdio: [stdinFile ? 'pipe' : 'ignore', 'pipe', 'pipe'] })
    if (stdinFile) createReadStream(stdinFile).pipe(child.stdin!)
    let errors = ''
    let firstFrameSeconds: number | undefined
    child.stdout!.setEncoding('utf8').on('data', (d: string) => {
      if (firstFrameSeconds === undefined && /"progress":(?!0[,}])/.test(d)) firstFrameSeconds = (performance.now() - started) / 1000
    })
    child.stderr!.on('data', (d) => (errors = (errors + d).slice(-20000)))
    let peak = 0
    const cpuTicks = new Map<number, number>()
    const sample = () => {
      const table = execFileSync('ps', ['-eo', 'pid=,ppid=,rss=,times='], { encoding: 'utf8' }).trim().split('\n').map((l) => l.trim().split(/\s+/).map(Number))
      const tree = new Set([child.pid!])
      for (let grew = true; grew; ) {
        grew = false
        for (const [pid, ppid] of table) if (tree.has(ppid) && !tree.has(pid)) {
          tree.add(pid)
          grew = true
        }
      }
      const mine = table.filter(([pid]) => tree.has(pid))
      peak = Math.max(peak, mine.reduce((s, [, , rss]) => s + rss, 0))
      for (const [pid, , , cpu] of mine) cpuTicks.set(pid, Math.max(cpuTicks.get(pid) ?? 0, cpu))
    }
    const timer = setInterval(sample, 250)
    child.once('error', fail)
    child.once('close', (code) => {
      clearInterval(timer)
      if (code !== 0) return fail(new Error(`${cmd} failed (exit ${code}): ${errors.trim().split('\n').pop()}`))
      const cpuSeconds = [...cpuTicks.values()].reduce((s, v) => s + v, 0)
      const notes = [...errors.matchAll(/\[render\] ((?:per frame|\d+ of \d+ pages)[^\n]*)/g)].map((m) => m[1])
      done({ seconds: (performance.now() - started) / 1000, firstFrameSeconds, peakMb: peak / 1024, cpuSeconds, notes })
    })
  })
}

/** A bundle folder of `checkout`'s render page with this run's staged media, for that build's worker. */
function baseBundle(checkout: string): string {
  const dir = bundle.out('base-bundle')
  mkdirSync(dir, { recursive: true })
  symlinkSync(resolve(checkout, 'dist/render-bundle/index.html'), join(dir, 'index.html'))
  for (const name of ['assets', 'backgrounds', 'cursors', 'images', 'lottie']) symlinkSync(resolve(checkout, 'dist/render-bundle', name), join(dir, name))
  cpSync(join(bundle.dir, 'public'), join(dir, 'public'), { recursive: true })
  return dir
}

it('export throughput of real projects: the worker, one page, the encode floor (and the base build)', async () => {
  const benches = [gradientOnly(), deviceWithRecording(), ...SAMPLE_TEMPLATES.map((s) => sample(s.slug, s.project))].filter(
    (b) => !picked || picked.some((p) => b.name.includes(p)),
  )
  const concurrency = Number(process.env.BENCH_CONCURRENCY ?? renderConcurrency(cpus().length))
  const baseDir = base ? baseBundle(base) : undefined
  console.log(`export of ${frames} frames of each project on ${cpus().length} cores, ${concurrency} pages asked for, load ${loadavg()[0].toFixed(1)} at the start (outputs checked)`)
  const rate = (count: number, m: Measured) => count / m.seconds
  const line = (name: string, count: number, m: Measured) =>
    `  ${name.padEnd(24)} ${m.seconds.toFixed(1).padStart(6)} s ${rate(count, m).toFixed(2).padStart(7)} frames/s` +
    (m.firstFrameSeconds !== undefined ? `  first frame ${m.firstFrameSeconds.toFixed(1).padStart(5)} s` : '                    ') +
    `  peak ${m.peakMb.toFixed(0).padStart(5)} MB  CPU ${m.cpuSeconds.toFixed(0)} s` +
    m.notes.map((n) => `\n      ${n}`).join('')

  for (const [index, b] of benches.entries()) {
    const { project } = b.props
    const props = bundle.props(b.props)
    const count = project.durationInFrames
    const muted = isMuted(project) ? ['--muted'] : []
    const args = (serve: string, pages: number, output: string) =>
      [`--serve-url=${serve}`, `--props=${props}`, `--output=${output}`, '--codec=h264', '--scale=1', `--concurrency=${pages}`, ...muted, '--crf=23']
    const outputs: Record<string, string> = { worker: bundle.out(`${index}-worker.mp4`), one: bundle.out(`${index}-one.mp4`), floor: bundle.out(`${index}-floor.mp4`) }
    const worker = await measure('node', [workerPath, ...args(bundle.dir, concurrency, outputs.worker)])
    const one = await measure('node', [workerPath, ...args(bundle.dir, 1, outputs.one)])
    const baseRun = baseDir ? await measure('node', [resolve(base!, 'resources/render/worker'), ...args(baseDir, concurrency, (outputs.base = bundle.out(`${index}-base.mp4`)))]) : undefined
    // The floor encodes the worker's own pictures, as JPEG images on standard input like the worker sends them.
    const images = bundle.out(`${index}-frames.mjpeg`)
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', outputs.worker, '-c:v', 'mjpeg', '-q:v', '2', '-f', 'mjpeg', images])
    const { width, height } = project.resolution
    const floor = await measure('ffmpeg', encoderArgs({ codec: 'h264', fps: project.fps, width, height, crf: 23, output: outputs.floor, imageCodec: 'mjpeg', sources: [] }), images)

    for (const [name, file] of Object.entries(outputs)) {
      const stream = probe(file).streams.find((s) => s.codec_type === 'video')
      const got = `${stream?.nb_read_frames} frames of ${stream?.width}×${stream?.height}`
      if (got !== `${count} frames of ${width}×${height}`) throw new Error(`${b.name}, ${name}: ${got}, expected ${count} frames of ${width}×${height}`)
    }
    const at = (count / 2 + 0.5) / project.fps
    const pixels = Object.fromEntries(Object.entries(outputs).map(([name, file]) => [name, pixelAt(file, at, width / 2, height / 2)]))
    const off = Math.max(...Object.values(pixels).map((p) => Math.max(...p.map((v, c) => Math.abs(v - pixels.worker[c])))))
    if (off > 24) throw new Error(`${b.name}: the outputs differ at the middle frame: ${JSON.stringify(pixels)}`)

    console.log(`${b.name}: ${count} frames of ${width}×${height} at ${project.fps} fps, load ${loadavg()[0].toFixed(1)}`)
    console.log(line('worker', count, worker))
    console.log(line('worker, 1 page', count, one))
    if (baseRun) console.log(line('base build worker', count, baseRun))
    console.log(line('encode floor (ffmpeg)', count, floor))
    console.log(
      `  floor ÷ worker ${(rate(count, floor) / rate(count, worker)).toFixed(1)}; worker against 1 page ${(rate(count, worker) / rate(count, one)).toFixed(2)}×` +
        (baseRun ? `; against the base build ${(rate(count, worker) / rate(count, baseRun)).toFixed(2)}×` : ''),
    )
  }
})
