// The automatic camera on a 10-minute, 60 fps recording with a cursor sample every frame and
// 2,000 clicks: time per generation, next to reading the track file through the test host and
// mapping it into the device's frames, as a press of "Auto-generate moves" does.
import { mkdtemp, rm } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, it, vi } from 'vitest'
import type { CursorTrack } from '@/model/records'
import { readCursorTrack, writeCursorTrack } from '@/storage'
import { setStorageFs } from '@/storage/storageFs'
import { platformStorageFs } from '@/storage/platformFs'
import { spawnDevhost, type RunningDevhost } from '@/storage/testing/devhost'
import { generateAutoCamera } from '@/editor/camera/autoCamera'
import { focusSamplesFromTrack } from '@/editor/camera/autoCameraTrack'

const FPS = 60
const FRAMES = 10 * 60 * FPS
const CLICKS = 2000
const RUNS = 20

let host: RunningDevhost
let dataDir: string
beforeAll(async () => {
  dataDir = await mkdtemp(join(tmpdir(), 'vellorand-camera-bench-'))
  host = await spawnDevhost(dataDir)
  vi.stubGlobal('window', { location: new URL('/projects', host.url) })
  setStorageFs(platformStorageFs)
})
afterAll(async () => {
  vi.unstubAllGlobals()
  await host?.stop()
  await rm(dataDir, { recursive: true, force: true })
})

/** A wandering cursor sampled every frame, with clicks in bursts. */
function benchTrack(): CursorTrack {
  let seed = 7
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647)
  const samples = Array.from({ length: FRAMES }, (_, frame) => ({
    frame,
    x: Math.round(960 + 800 * Math.sin(frame / 400) + 40 * random()),
    y: Math.round(540 + 450 * Math.cos(frame / 530) + 40 * random()),
  }))
  // bursts of 8 clicks 3 frames apart, 80 to 208 frames between bursts: some close-ups merge,
  // some gaps are long enough for a follow zoom
  const clicks: CursorTrack['clicks'] = []
  for (let start = 0; clicks.length < CLICKS; start += 80 + Math.floor(random() * 128)) {
    for (let k = 0; k < 8 && clicks.length < CLICKS; k++) {
      const frame = Math.min(FRAMES - 1, start + 3 * k)
      clicks.push({ frame, x: samples[frame].x, y: samples[frame].y, button: 'left' })
    }
  }
  return { version: 1, fps: FPS, samples, clicks }
}

const stats = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b)
  return { median: s[Math.floor(s.length / 2)], max: s[s.length - 1] }
}
const ms = (x: number) => `${x.toFixed(1)} ms`

it('generates camera moves for a 10-minute track with 2,000 clicks', async () => {
  await writeCursorTrack('bench', 'rec', benchTrack())
  const recording = { startFrame: 0, durationInFrames: FRAMES, trimStartFrame: 0, recordedWidth: 1920, recordedHeight: 1080 }
  const device = { startFrame: 0, durationInFrames: FRAMES }
  const read: number[] = []
  const map: number[] = []
  const generate: number[] = []
  let segments = 0
  for (let run = 0; run < RUNS; run++) {
    const t0 = performance.now()
    const track = (await readCursorTrack('bench', 'rec'))!
    const t1 = performance.now()
    const { clicks, samples } = focusSamplesFromTrack(track, recording, device)
    const t2 = performance.now()
    const result = generateAutoCamera({
      durationInFrames: FRAMES,
      fps: FPS,
      base: { mockup: 'macbook-pro' },
      clicks,
      samples,
      intensity: 'balanced',
      options: { zoomClicks: true, followCursor: true, tilt: true, introOutro: true },
    })
    const t3 = performance.now()
    read.push(t1 - t0)
    map.push(t2 - t1)
    generate.push(t3 - t2)
    segments = result.segments.length
  }
  const r = stats(read)
  const m = stats(map)
  const g = stats(generate)
  console.log(
    [
      `auto camera, ${FRAMES} samples and ${CLICKS} clicks at ${FPS} fps, ${RUNS} runs (median / max), ${segments} segments:`,
      `  read track file  ${ms(r.median)} / ${ms(r.max)}`,
      `  map to device    ${ms(m.median)} / ${ms(m.max)}`,
      `  generateAutoCamera ${ms(g.median)} / ${ms(g.max)}  (goal < 50 ms)`,
      `  generation / read = ${(g.median / r.median).toFixed(2)}`,
    ].join('\n'),
  )
})
