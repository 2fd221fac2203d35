// The export dialog's path against the render worker alone, in one run: the same 600-frame project
// (1080 × 1920 at 60 fps, gradient and title) exported from the dialog through the test host, then by
// the worker with the same render input and arguments. Prints both times, their ratio and the longest
// wait between two progress labels the dialog showed. BENCH_FRAMES shortens the project.
import { spawn } from 'node:child_process'
import { cpus } from 'node:os'
import { readdirSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, it } from 'vitest'
import { bundleDialogPage, openExportDialog } from '../../e2e/export/dialogBundle'
import { newTrackedPage, startE2e, type E2eEnv } from '../../e2e/harness'
import { newTextLayer } from '../../web/model/layerDefaults'
import { createProject, type Project } from '../../web/model/project'
import { productionArgs, renderConcurrency } from '../../web/export/renderArgs'
import type { RenderPaths } from '../../web/export/types'

const frames = Number(process.env.BENCH_FRAMES ?? 600)
let env: E2eEnv
let script: string
beforeAll(async () => {
  ;[env, script] = await Promise.all([startE2e(), bundleDialogPage()])
})
afterAll(() => env?.close())

function benchProject(): Project {
  const base = createProject('dialog bench', { width: 1080, height: 1920 })
  const text = { ...newTextLayer({ id: 'title', fps: 60, text: 'Ship it faster' }), durationInFrames: frames }
  return {
    ...base, fps: 60, durationInFrames: frames,
    background: { kind: 'gradient', angle: 160, stops: [{ offset: 0, color: '#0B1826' }, { offset: 1, color: '#3B0764' }] },
    layers: [text],
  }
}

async function ipc<T>(command: string, args: unknown): Promise<T> {
  const answer = await fetch(`${env.host.url}/ipc/${encodeURIComponent(command)}`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(args) })
  if (!answer.ok) throw new Error(`${command}: ${await answer.text()}`)
  return (await answer.json()) as T
}

function run(cmd: string, args: string[]): Promise<number> {
  return new Promise((done, fail) => {
    const started = performance.now()
    const child = spawn(cmd, args, { stdio: 'ignore' })
    child.once('error', fail)
    child.once('close', (code) => (code === 0 ? done((performance.now() - started) / 1000) : fail(new Error(`worker exit ${code}`))))
  })
}

it('export from the dialog against the worker alone', async () => {
  // The render bundle is copied into the data folder on first use; neither path pays for that here.
  const paths = await ipc<RenderPaths>('prepare_render_bundle', { version: await ipc<string>('plugin:app|version', {}) })
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await openExportDialog(page, script, benchProject())
  await page.evaluate(() => {
    const w = window as unknown as { seen: number[] }
    w.seen = []
    let last = ''
    // Label changes while frames are drawn (before the first frame there is nothing to count).
    new MutationObserver(() => {
      const label = document.querySelector('[data-testid="export-progress-label"]')?.textContent ?? ''
      if (label !== last && (label.startsWith('Rendering') || label === 'Done')) w.seen.push(performance.now())
      last = label
    }).observe(document.body, { subtree: true, childList: true, characterData: true })
  })
  const started = performance.now()
  await page.getByRole('button', { name: 'Export' }).click()
  await page.getByTestId('export-progress-label').filter({ hasText: /^(Done|Failed)$/ }).waitFor({ timeout: 1_500_000 })
  const dialogSeconds = (performance.now() - started) / 1000
  if ((await page.getByTestId('export-progress-label').textContent()) !== 'Done') throw new Error('the dialog export failed')
  const seen = await page.evaluate(() => (window as unknown as { seen: number[] }).seen)
  const longestGap = Math.max(...seen.slice(1).map((t, i) => t - seen[i])) / 1000

  // The same render input and arguments, the worker started directly.
  const tmp = join(env.host.dataDir, 'export-tmp')
  const propsPath = join(tmp, readdirSync(tmp).find((n) => n.startsWith('props-'))!)
  const options = { format: 'mp4', resolution: '1080p', quality: 'med', fps: 60, outputPath: join(tmp, 'alone.mp4') } as const
  const args = productionArgs(paths, options, { propsPath, output: options.outputPath, scale: 1, concurrency: renderConcurrency(cpus().length), muted: true })
  const workerSeconds = await run('node', args)

  console.log(
    `export of ${frames} frames at 1080×1920: dialog ${dialogSeconds.toFixed(1)} s, worker alone ${workerSeconds.toFixed(1)} s, ` +
      `ratio ${(dialogSeconds / workerSeconds).toFixed(3)} (target ≤ 1.1); longest wait between progress labels while rendering ${longestGap.toFixed(2)} s (target ≤ 1)`,
  )
})
