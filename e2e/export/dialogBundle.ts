// The export dialog's test page (exportDialogPage.tsx) as one classic script, and opening it in a page
// of the test host; shared by the browser test and the export benchmark.
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import type { Project } from '../../web/model/project'
import { bundlePageScript } from '../harness'

export const bundleDialogPage = () => bundlePageScript(join(import.meta.dirname, 'exportDialogPage.tsx'))

/** Puts `project` in the page's store and opens the dialog over it. */
export async function openExportDialog(page: Page, script: string, project: Project): Promise<void> {
  await page.goto('/projects')
  await page.addScriptTag({ content: script })
  await page.evaluate((p) => window.exportDialog.open(p), project)
  await page.getByRole('dialog', { name: 'Export your video' }).waitFor()
}
