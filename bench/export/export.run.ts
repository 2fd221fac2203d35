// Export throughput of a 1080 × 1920, 60 fps project (device with a screen recording, text, gradient)
// through the render worker, all measured in one run: the worker at one page (the baseline: the same
// path without parallel pages), the worker at the export's concurrency, and the encode floor — ffmpeg
// alone encoding the same frames with the same settings. Every output is checked (frame count, size,
// a pixel against the others). BENCH_FRAMES shortens the project; BENCH_CONCURRENCY overrides the pages.
import { execFileSync, spawn } from 'node:child_process'
import { createReadStream } from 'node:fs'
import { createRequire } from 'node:module'
import { cpus, loadavg } from 'node:os'
import { afterAll, it } from 'vitest'
import { newDeviceLayer, newScreenRecordingLayer, newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Project } from '../../web/model/project'
import { renderConcurrency } from '../../web/export/renderArgs'
import { FixtureBundle, pixelAt, probe, workerPath } from '../../e2e/export/workerRun'

const { encoderArgs } = createRequire(import.meta.url)('../../resources/render/media.js')
const frames = Number(process.env.BENCH_FRAMES ?? 600)
const WIDTH = 1080
const HEIGHT = 1920
const FPS = 60
const bundle = new FixtureBundle()
afterAll(() => bundle.remove())

function benchProject(recording: string): { project: Project; assetUrls: Record<string, string> } {
  const base = createProject('export bench', { width: WIDTH, height: HEIGHT })
  const rec = { ...newScreenRecordingLayer({ id: 'rec', assetId: 'rec', name: 'Recording', durationInFrames: frames, recordedWidth: 1280, recordedHeight: 800, recordedFps: 60 }) }
  const device = newDeviceLayer({ id: 'dev', mockup: 'iphone-15', video: { id: 'rec', durationInFrames: frames } })
  const text = { ...newTextLayer({ id: 'title', fps: FPS, text: 'Ship it faster' }), durationInFrames: frames, y: -700 }
  const project: Project = {
    ...base, fps: FPS, durationInFrames: frames,
    background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#3B0764' }] },
    layers: [rec, device, text],
  }
  return { project, assetUrls: { rec: recording } }
}

interface Measured {
  seconds: number
  peakMb: number
  cpuSeconds: number
  /** The worker's closing diagnostic: where each frame's time went. */
  frameTimes?: string
}

/** Runs a program (its standard input read from `stdinFile`) and samples the memory of it and all its descendants. */
function measure(cmd: string, args: string[], stdinFile?: string): Promise<Measured> {
  return new Promise((done, fail) => {
    const started = performance.now()
    const child = spawn(cmd, args, { stdio: [stdinFile ? 'pipe' : 'ignore', 'ignore', 'pipe'] })
    if (stdinFile) createReadStream(stdinFile).pipe(child.stdin!)
    let errors = ''
    child.stderr!.on('data', (d) => (errors = (errors + d).slice(-2000)))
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
      const frameTimes = errors.match(/\[render\] (per frame[^\n]*)/)?.[1]
      done({ seconds: (performance.now() - started) / 1000, peakMb: peak / 1024, cpuSeconds, frameTimes })
    })
  })
}

/** Throws unless `file` holds exactly the project's frames at its size. */
function checkOutput(name: string, file: string) {
  const stream = probe(file).streams.find((s) => s.codec_type === 'video')
  const got = `${stream?.nb_read_frames} frames of ${stream?.width}×${stream?.height}`
  if (got !== `${frames} frames of ${WIDTH}×${HEIGHT}`) throw new Error(`${name}: ${got}, expected ${frames} frames of ${WIDTH}×${HEIGHT}`)
}

it('export throughput: one page, the export concurrency and the encode floor', async () => {
  const recording = bundle.media('rec.webm', ['-f', 'lavfi', '-i', `testsrc2=s=1280x800:r=60:d=${Math.ceil(frames / 60) + 1}`, '-c:v', 'libvpx-vp9', '-deadline', 'realtime', '-cpu-used', '8', '-b:v', '2M'])
  const props = bundle.props({ ...benchProject(recording), cursorTracks: {} })
  const concurrency = Number(process.env.BENCH_CONCURRENCY ?? renderConcurrency(cpus().length))
  const worker = (pages: number, output: string) =>
    measure('node', [workerPath, `--serve-url=${bundle.dir}`, `--props=${props}`, `--output=${output}`, '--codec=h264', '--scale=1', `--concurrency=${pages}`, '--muted', '--crf=23'])

  const outputs = { one: bundle.out('one-page.mp4'), many: bundle.out('pages.mp4'), floor: bundle.out('floor.mp4') }
  const one = await worker(1, outputs.one)
  const many = await worker(concurrency, outputs.many)
  // The floor encodes the worker's own frames, as JPEG images on standard input like the worker sends them.
  const images = bundle.out('frames.mjpeg')
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', outputs.many, '-c:v', 'mjpeg', '-q:v', '2', '-f', 'mjpeg', images])
  const floor = await measure('ffmpeg', encoderArgs({ codec: 'h264', fps: FPS, width: WIDTH, height: HEIGHT, crf: 23, output: outputs.floor, imageCodec: 'mjpeg', sources: [] }), images)

  for (const [name, file] of Object.entries(outputs)) checkOutput(name, file)
  const at = (frames / 2 + 0.5) / FPS
  const [x, y] = [WIDTH / 2, HEIGHT / 2]
  const pixels = Object.fromEntries(Object.entries(outputs).map(([name, file]) => [name, pixelAt(file, at, x, y)]))
  const off = Math.max(...pixels.one.map((v, c) => Math.max(Math.abs(v - pixels.many[c]), Math.abs(v - pixels.floor[c]))))
  if (off > 24) throw new Error(`the outputs differ at the middle frame: ${JSON.stringify(pixels)}`)

  const rate = (m: Measured) => frames / m.seconds
  const line = (name: string, m: Measured) =>
    `  ${name.padEnd(22)} ${m.seconds.toFixed(1).padStart(6)} s  ${rate(m).toFixed(2).padStart(6)} frames/s  peak ${m.peakMb.toFixed(0).padStart(5)} MB  CPU ${m.cpuSeconds.toFixed(0)} s` +
    (m.frameTimes ? `\n    ${m.frameTimes}` : '')
  console.log(`export of ${frames} frames of ${WIDTH}×${HEIGHT} at ${FPS} fps on ${cpus().length} cores, load ${loadavg()[0].toFixed(1)} (outputs checked)`)
  console.log(line('worker, 1 page', one))
  console.log(line(`worker, ${concurrency} pages`, many))
  console.log(line('encode floor (ffmpeg)', floor))
  console.log(`  ${concurrency} pages against 1: ${(rate(many) / rate(one)).toFixed(2)}×; worker at ${((100 * rate(many)) / rate(floor)).toFixed(0)}% of the encode floor`)
})
