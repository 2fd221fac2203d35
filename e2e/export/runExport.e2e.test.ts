// The export pipeline in a page of the test host: the real commands, the shell plugin's sidecar and
// the render worker write a file into the data folder's exports.
import { execFileSync } from 'node:child_process'
import { existsSync, mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { ExportEvent } from '../../web/export/types'
import { bundlePageScript, newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { pixelAt, probe, project, videoLayer } from './workerRun'

let env: E2eEnv
let script: string

beforeAll(async () => {
  ;[env, script] = await Promise.all([startE2e(), bundlePageScript(join(import.meta.dirname, 'exportPage.ts'))])
}, 120_000)
afterAll(async () => {
  await env?.close()
})

describe('runExport through the test host', { timeout: 180_000 }, () => {
  it('renders a project with the worker sidecar and reports progress and the file', async () => {
    const { page } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    await page.addScriptTag({ content: script })
    const p = project({ id: 'exp1', durationInFrames: 20, resolution: { width: 180, height: 320 } })
    const events = (await page.evaluate(async (p) => {
      const seen: unknown[] = []
      await window.vellorandExport.runExport(p, { format: 'mp4', resolution: 'source', quality: 'low', fps: 30, outputPath: '/somewhere/red.mp4' }, (e) => seen.push(e))
      return seen
    }, p)) as ExportEvent[]

    const output = join(env.host.dataDir, 'exports/red.mp4')
    expect(events[0]).toEqual({ kind: 'starting' })
    expect(events).toContainEqual({ kind: 'log', line: '$ node worker (sidecar)', stream: 'stdout' })
    expect(events.at(-1), JSON.stringify(events.filter((e) => e.kind !== 'progress').slice(-8))).toEqual({ kind: 'done', outputPath: output })
    const progress = events.filter((e) => e.kind === 'progress')
    expect(progress.at(-1)).toMatchObject({ rendered: 20, total: 20, percent: 1 })
    expect(existsSync(join(env.host.dataDir, 'render/bundle.version'))).toBe(true)

    expect(probe(output).streams).toEqual([expect.objectContaining({ codec_name: 'h264', width: 180, height: 320, nb_read_frames: '20' })])
    const [r, g, b] = pixelAt(output, 0.3, 90, 160)
    expect(r).toBeGreaterThan(230)
    expect(g + b).toBeLessThan(30)
  })

  it('stops with a message when a staged cursor track cannot be read', async () => {
    const assets = join(env.host.dataDir, 'projects/exp2/assets')
    mkdirSync(assets, { recursive: true })
    execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'color=c=blue:s=64x64:r=30:d=1', '-c:v', 'libvpx-vp9', join(assets, 'rec1.webm')])
    writeFileSync(join(assets, 'rec1.cursor.json'), '{ not json')
    const record = { id: 'rec1', projectId: 'exp2', kind: 'video', subKind: 'screen-recording', name: 'Recording', mimeType: 'video/webm', ext: 'webm', durationSec: 1, width: 64, height: 64, createdAt: 0 }
    writeFileSync(join(env.host.dataDir, 'projects/exp2/assets.json'), JSON.stringify([record]))
    const recording = { ...videoLayer({ id: 'rec', assetId: 'rec1', durationInFrames: 20 }), type: 'screen-recording', recordedWidth: 64, recordedHeight: 64, recordedFps: 30 }
    const p = project({ id: 'exp2', durationInFrames: 20, resolution: { width: 180, height: 320 }, layers: [recording as never] })

    const { page } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    await page.addScriptTag({ content: script })
    const failure = await page.evaluate(async (p) => {
      try {
        await window.vellorandExport.runExport(p, { format: 'mp4', resolution: 'source', quality: 'low', fps: 30, outputPath: '/x/rec.mp4' }, () => {})
        return 'finished'
      } catch (e) {
        return (e as Error).message
      }
    }, p)
    expect(failure).toMatch(/^the cursor track of recording rec1 could not be read: /)
    expect(existsSync(join(env.host.dataDir, 'render/bundle/public/export-assets/rec1.webm'))).toBe(true)
    expect(existsSync(join(env.host.dataDir, 'exports/rec.mp4'))).toBe(false)
  })
})
