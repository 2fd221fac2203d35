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

/** Runs the worker; answers its time and when each progress line arrived (ms from the start). */
function run(cmd: string, args: string[]): Promise<{ seconds: number; progressAt: number[] }> {
  return new Promise((done, fail) => {
    const started = performance.now()
    const progressAt: number[] = []
    const child = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'ignore'] })
    let pending = ''
    child.stdout.setEncoding('utf8').on('data', (text: string) => {
      const lines = (pending + text).split('\n')
      pending = lines.pop()!
      for (const line of lines) if (/"rendered":[1-9]/.test(line)) progressAt.push(performance.now() - started)
    })
    child.once('error', fail)
    child.once('close', (code) => (code === 0 ? done({ seconds: (performance.now() - started) / 1000, progressAt }) : fail(new Error(`worker exit ${code}`))))
  })
}

/** The longest wait between two moments (ms), in seconds, and after which of them it came. */
function longestGap(times: number[]): { seconds: number; after: number } {
  let best = { seconds: 0, after: 0 }
  for (let i = 1; i < times.length; i++) if (times[i] - times[i - 1] > best.seconds * 1000) best = { seconds: (times[i] - times[i - 1]) / 1000, after: i }
  return best
}

it('export from the dialog against the worker alone', async () => {
  // The render bundle is copied into the data folder on first use; neither path pays for that here.
  const paths = await ipc<RenderPaths>('prepare_render_bundle', { version: await ipc<string>('plugin:app|version', {}) })
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await openExportDialog(page, script, benchProject())
  await page.evaluate(() => {
    const w = window as unknown as { seen: number[]; labels: string[] }
    w.seen = []
    w.labels = []
    let last = ''
    // Label changes while frames are drawn (before the first frame there is nothing to count).
    new MutationObserver(() => {
      const label = document.querySelector('[data-testid="export-progress-label"]')?.textContent ?? ''
      if (label !== last && (label.startsWith('Rendering') || label === 'Done')) {
        w.seen.push(performance.now())
        w.labels.push(label)
      }
      last = label
    }).observe(document.body, { subtree: true, childList: true, characterData: true })
  })
  const started = performance.now()
  await page.getByRole('button', { name: 'Export' }).click()
  await page.getByTestId('export-progress-label').filter({ hasText: /^(Done|Failed)$/ }).waitFor({ timeout: 1_500_000 })
  const dialogSeconds = (performance.now() - started) / 1000
  if ((await page.getByTestId('export-progress-label').textContent()) !== 'Done') throw new Error('the dialog export failed')
  const { seen, labels } = await page.evaluate(() => {
    const w = window as unknown as { seen: number[]; labels: string[] }
    return { seen: w.seen, labels: w.labels }
  })
  const dialogGap = longestGap(seen)

  // The same render input and arguments, the worker started directly.
  const tmp = join(env.host.dataDir, 'export-tmp')
  const propsPath = join(tmp, readdirSync(tmp).find((n) => n.startsWith('props-'))!)
  const options = { format: 'mp4', resolution: '1080p', quality: 'med', fps: 60, outputPath: join(tmp, 'alone.mp4') } as const
  const args = productionArgs(paths, options, { propsPath, output: options.outputPath, scale: 1, concurrency: renderConcurrency(cpus().length), muted: true })
  const alone = await run('node', args)
  const workerSeconds = alone.seconds
  const workerGap = longestGap(alone.progressAt)

  console.log(
    `export of ${frames} frames at 1080×1920: dialog ${dialogSeconds.toFixed(1)} s, worker alone ${workerSeconds.toFixed(1)} s, ` +
      `ratio ${(dialogSeconds / workerSeconds).toFixed(3)} (target ≤ 1.1); longest wait between progress labels while rendering ` +
      `${dialogGap.seconds.toFixed(2)} s (target ≤ 1), before "${labels[dialogGap.after]}"; ` +
      `the worker alone's longest wait between progress lines ${workerGap.seconds.toFixed(2)} s, before line ${workerGap.after + 1} of ${alone.progressAt.length}`,
  )
})
