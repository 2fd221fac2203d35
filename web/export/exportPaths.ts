import type { Project } from '@/model/project'
import { invoke } from '@/platform/invoke'
import { appLocalDataDir, join } from '@/platform/path'
import { exportFileName } from './exportSettings'
import type { ExportFormat } from './types'

/** A fresh file name under the exports folder of the local-data folder. */
export async function defaultExportPath(project: Pick<Project, 'name'>, format: ExportFormat): Promise<string> {
  return join(await appLocalDataDir(), 'exports', exportFileName(project, format))
}

/** Opens the folder of `path` in the desktop's file manager. */
export function showInFiles(path: string): Promise<void> {
  return invoke<void>('open_in_finder', { path })
}
