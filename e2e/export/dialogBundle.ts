// The export dialog's test page (exportDialogPage.tsx) as one classic script, and opening it in a page
// of the test host; shared by the browser test and the export benchmark.
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { build } from 'vite'
import type { Project } from '../../web/model/project'
import { repoRoot } from '../harness'

export async function bundleDialogPage(): Promise<string> {
  const result = await build({
    configFile: false,
    logLevel: 'silent',
    oxc: { jsx: { runtime: 'automatic', development: false } },
    resolve: { alias: { '@': join(repoRoot, 'web') } },
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: { write: false, minify: false, lib: { entry: join(import.meta.dirname, 'exportDialogPage.tsx'), formats: ['iife'], name: 'exportDialogPage' } },
  })
  const outputs = Array.isArray(result) ? result : [result]
  const chunk = outputs.flatMap((o) => ('output' in o ? o.output : [])).find((c) => c.type === 'chunk')
  if (!chunk || chunk.type !== 'chunk') throw new Error('export dialog page bundle is empty')
  return chunk.code
}

/** Puts `project` in the page's store and opens the dialog over it. */
export async function openExportDialog(page: Page, script: string, project: Project): Promise<void> {
  await page.goto('/projects')
  await page.addScriptTag({ content: script })
  await page.evaluate((p) => window.exportDialog.open(p), project)
  await page.getByRole('dialog', { name: 'Export your video' }).waitFor()
}
