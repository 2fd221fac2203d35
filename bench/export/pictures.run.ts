// The pictures of this build against another build's (BENCH_BASE: a checkout with its render page built),
// for device poses drawn head-on and tilted in 3D: render-page stills at 1080 × 1920 compared pixel by pixel
// (PSNR over RGB, largest channel difference), and a short export of each build's worker compared by
// ffmpeg's PSNR. Figures are printed; a picture that differs visibly fails the run. Without BENCH_BASE it is skipped.
import { execFileSync, spawnSync } from 'node:child_process'
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import { afterAll, it } from 'vitest'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { newDeviceLayer, newScreenRecordingLayer } from '../../web/model/layerDefaults'
import type { CameraKeyframe, DeviceLayer, DeviceMockupId } from '../../web/model/project'
import { decodePng } from '../../e2e/motion/png'
import { bytesRoute } from '../../e2e/motion/staticServer'
import { startStillHarness, renderBundleDir } from '../../e2e/motion/stillHarness'
import { FixtureBundle, project, runWorker, workerPath } from '../../e2e/export/workerRun'
import { decodeStillFiles } from '../../e2e/export/decodedStills'

const base = process.env.BENCH_BASE
const WIDTH = 1080
const HEIGHT = 1920
const FPS = 60
const FRAMES = 40
const bundle = new FixtureBundle()
afterAll(() => bundle.remove())

/** PSNR in dB over the RGB channels of two RGBA pictures (Infinity when equal) and their largest channel difference. */
function compare(a: Uint8Array, b: Uint8Array): { psnr: number; maxDiff: number } {
  let squares = 0
  let maxDiff = 0
  for (let i = 0; i < a.length; i++) {
    if (i % 4 === 3) continue
    const d = Math.abs(a[i] - b[i])
    squares += d * d
    if (d > maxDiff) maxDiff = d
  }
  const mse = squares / ((a.length / 4) * 3)
  return { psnr: mse === 0 ? Infinity : 10 * Math.log10((255 * 255) / mse), maxDiff }
}

function scene(mockup: DeviceMockupId, over: Partial<DeviceLayer>, clip: string, count: number): RenderInputProps {
  const rec = newScreenRecordingLayer({ id: 'rec', assetId: 'rec', name: 'Recording', durationInFrames: FRAMES, recordedWidth: 1280, recordedHeight: 800, recordedFps: FPS })
  const device = { ...newDeviceLayer({ id: 'dev', mockup, video: { id: 'rec', durationInFrames: FRAMES } }), ...over }
  return {
    project: project({
      fps: FPS,
      durationInFrames: FRAMES,
      resolution: { width: WIDTH, height: HEIGHT },
      background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#d8e4f0' }, { offset: 1, color: '#3B0764' }] },
      layers: [rec, device],
    }),
    assetUrls: { rec: clip },
    cursorTracks: {},
    videoFrames: { [clip]: { urlPattern: '/exact/{frame}.jpg', count } },
  }
}

const lid = { effect: 'lid', durationInFrames: 20, easing: 'linear' } as const
const POSES: [string, Partial<DeviceLayer>, number][] = [
  ['head-on', {}, 12],
  ['head-on, turned, zoomed out, adaptive shadow', { scale: 0.7, x: 60, y: -40, tilt: { x: 0, y: 0, z: 12 }, shadow: 'adaptive' }, 12],
  ['tilted', { tilt: { x: 12, y: -18, z: 4 } }, 12],
]
const MOCKUPS: DeviceMockupId[] = ['iphone-15', 'pixel-8', 'ipad-pro', 'macbook-pro']

// bench/export.sh runs every benchmark here; this one only when given the build to compare with.
it.skipIf(!base)('pictures of this build against the base build (BENCH_BASE)', async () => {
  if (!base) return
  const clip = bundle.media('rec.webm', ['-f', 'lavfi', '-i', `testsrc2=s=1280x800:r=${FPS}:d=1`, '-c:v', 'libvpx-vp9', '-deadline', 'realtime', '-cpu-used', '8', '-b:v', '4M'])
  const stillsDir = mkdtempSync(join(tmpdir(), 'vellorand-pictures-'))
  const stills: [string, Buffer][] = []
  try {
    decodeStillFiles(join(bundle.dir, clip), FPS, stillsDir)
    for (const name of readdirSync(stillsDir)) stills.push([name, readFileSync(join(stillsDir, name))])
  } finally {
    rmSync(stillsDir, { recursive: true, force: true })
  }
  const cases = MOCKUPS.flatMap((mockup) => [
    ...POSES.map(([pose, over, frame]) => ({ name: `${mockup}, ${pose}`, props: scene(mockup, over, clip, stills.length), frame })),
    ...(mockup === 'macbook-pro'
      ? [
          { name: `${mockup}, lid half open`, props: scene(mockup, { intro: lid }, clip, stills.length), frame: 10 },
          { name: `${mockup}, lid just opened`, props: scene(mockup, { intro: lid }, clip, stills.length), frame: 20 },
        ]
      : []),
  ])

  const draw = async (bundleDir: string) => {
    const harness = await startStillHarness(bundleDir)
    try {
      for (const [name, bytes] of stills) harness.server.route(`/exact/${name}`, bytesRoute('image/jpeg', bytes))
      const out: Uint8Array[] = []
      for (const c of cases) out.push(decodePng((await harness.renderStill(c.props, c.frame)).png).data)
      return out
    } finally {
      await harness.close()
    }
  }
  const mine = await draw(renderBundleDir)
  const theirs = await draw(resolve(base, 'dist/render-bundle'))
  console.log(`render-page stills at ${WIDTH}×${HEIGHT}, this build against ${base}:`)
  const failures: string[] = []
  cases.forEach((c, i) => {
    const { psnr, maxDiff } = compare(mine[i], theirs[i])
    console.log(`  ${c.name.padEnd(56)} PSNR ${psnr === Infinity ? '  identical' : `${psnr.toFixed(1).padStart(6)} dB`}  largest difference ${maxDiff}`)
    if (psnr < 45) failures.push(c.name)
  })

  // A short export through each build's own worker: head-on for most of it, tilting at the end.
  const exported = async (worker: string, bundleDir: string, name: string) => {
    const dir = bundle.out(`bundle-${name}`)
    execFileSync('cp', ['-as', resolve(bundleDir), dir])
    execFileSync('cp', ['-a', join(bundle.dir, 'public'), dir])
    const tilt: CameraKeyframe = { id: 'k', frame: FRAMES - 10, scale: 1, x: 0, y: 0, tiltX: 0, tiltY: 0, tiltZ: 0, easing: 'easeInOut' }
    const props = scene('iphone-15', { cameraKeyframes: [tilt, { ...tilt, id: 'k2', frame: FRAMES - 1, tiltX: 10, tiltY: -15 }] }, clip, 0)
    delete props.videoFrames
    const output = bundle.out(`${name}.mp4`)
    const run = await runWorker([`--serve-url=${dir}`, `--props=${bundle.props(props)}`, `--output=${output}`, '--codec=h264', '--scale=1', '--concurrency=3', '--muted', '--crf=23'], worker)
    if (run.code !== 0) throw new Error(`${name} export failed: ${run.stderr}`)
    return output
  }
  const a = await exported(workerPath, renderBundleDir, 'mine')
  const b = await exported(resolve(base, 'resources/render/worker'), resolve(base, 'dist/render-bundle'), 'base')
  const psnr = spawnSync('ffmpeg', ['-hide_banner', '-i', a, '-i', b, '-lavfi', '[0:v][1:v]psnr', '-f', 'null', '-'], { encoding: 'utf8' }).stderr.match(/PSNR [^\n]*/)?.[0]
  console.log(`export of ${FRAMES} frames (head-on, then tilting), this build's worker against the base's: ${psnr}`)
  if (failures.length) throw new Error(`pictures differ: ${failures.join('; ')}`)
})
