// Export throughput of a 10-second 1080 × 1920, 60 fps project (device with a screen recording, text,
// background) through the render worker, against the naive one-page renderer in the same run.
// BENCH_FRAMES shortens the project for a quick look.
import { execFileSync, spawn } from 'node:child_process'
import { cpus } from 'node:os'
import { join, resolve } from 'node:path'
import { afterAll, it } from 'vitest'
import { newDeviceLayer, newScreenRecordingLayer, newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Project } from '../../web/model/project'
import { renderConcurrency } from '../../web/export/renderArgs'
import { FixtureBundle, probe, workerPath } from '../../e2e/export/workerRun'

const frames = Number(process.env.BENCH_FRAMES ?? 600)
const bundle = new FixtureBundle()
afterAll(() => bundle.remove())

function benchProject(recording: string): { project: Project; assetUrls: Record<string, string> } {
  const base = createProject('export bench', { width: 1080, height: 1920 })
  const fps = 60
  const rec = { ...newScreenRecordingLayer({ id: 'rec', assetId: 'rec', name: 'Recording', durationInFrames: frames, recordedWidth: 1280, recordedHeight: 800, recordedFps: 60 }) }
  const device = newDeviceLayer({ id: 'dev', mockup: 'iphone-15', video: { id: 'rec', durationInFrames: frames } })
  const text = { ...newTextLayer({ id: 'title', fps, text: 'Ship it faster' }), durationInFrames: frames, y: -700 }
  const project: Project = {
    ...base, fps, durationInFrames: frames,
    background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#3B0764' }] },
    layers: [rec, device, text],
  }
  return { project, assetUrls: { rec: recording } }
}

/** Runs a program and samples the resident memory of it and all its descendants. */
function measure(cmd: string, args: string[]): Promise<{ seconds: number; peakMb: number; code: number | null }> {
  return new Promise((done) => {
    const started = performance.now()
    const child = spawn(cmd, args, { stdio: ['ignore', 'ignore', 'ignore'] })
    let peak = 0
    const sample = () => {
      const table = execFileSync('ps', ['-eo', 'pid=,ppid=,rss='], { encoding: 'utf8' }).trim().split('\n').map((l) => l.trim().split(/\s+/).map(Number))
      const tree = new Set([child.pid!])
      for (let grew = true; grew; ) {
        grew = false
        for (const [pid, ppid] of table) if (tree.has(ppid) && !tree.has(pid)) {
          tree.add(pid)
          grew = true
        }
      }
      peak = Math.max(peak, table.filter(([pid]) => tree.has(pid)).reduce((s, [, , rss]) => s + rss, 0))
    }
    const timer = setInterval(sample, 250)
    child.once('close', (code) => {
      clearInterval(timer)
      done({ seconds: (performance.now() - started) / 1000, peakMb: peak / 1024, code })
    })
  })
}

it('export throughput against the naive renderer', async () => {
  const recording = bundle.media('rec.webm', ['-f', 'lavfi', '-i', `testsrc2=s=1280x800:r=60:d=${Math.ceil(frames / 60) + 1}`, '-c:v', 'libvpx-vp9', '-deadline', 'realtime', '-cpu-used', '8', '-b:v', '2M'])
  const props = bundle.props({ ...benchProject(recording), cursorTracks: {} })
  const concurrency = renderConcurrency(cpus().length)

  const fast = await measure('node', [workerPath, `--serve-url=${bundle.dir}`, `--props=${props}`, `--output=${bundle.out('worker.mp4')}`, '--codec=h264', '--scale=1', `--concurrency=${concurrency}`, '--muted', '--crf=23'])
  const naive = await measure('node', [resolve(import.meta.dirname, 'naiveRender.cjs'), bundle.dir, props, bundle.out('naive.mp4')])
  for (const [name, r] of [['worker', fast], ['naive', naive]] as const) {
    if (r.code !== 0) throw new Error(`${name} render failed (exit ${r.code})`)
  }
  const counted = Number(probe(join(bundle.dir, 'worker.mp4')).streams[0].nb_read_frames)
  const fpsOf = (r: { seconds: number }) => frames / r.seconds
  console.log(`export ${frames} frames of 1080×1920 @60 (concurrency ${concurrency}, ${counted} frames written)`)
  console.log(`  worker: ${fast.seconds.toFixed(1)} s, ${fpsOf(fast).toFixed(2)} frames/s, peak memory ${fast.peakMb.toFixed(0)} MB`)
  console.log(`  naive : ${naive.seconds.toFixed(1)} s, ${fpsOf(naive).toFixed(2)} frames/s, peak memory ${naive.peakMb.toFixed(0)} MB`)
  console.log(`  ratio : ${(fpsOf(fast) / fpsOf(naive)).toFixed(2)}× (goal ≥ 3×)`)
})
