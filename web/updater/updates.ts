import { isExportRunning } from '@/export'
import { isDesktopRuntime } from '@/platform/runtime'
import { relaunch } from '@/platform/process'
import { check, downloadAndInstall } from '@/platform/updater'
import { useProjectStore } from '@/store/useProjectStore'
import { useUpdaterStore } from '@/store/useUpdaterStore'

export type CheckResult =
  | { kind: 'no-runtime' }
  | { kind: 'up-to-date' }
  | { kind: 'skipped'; version: string }
  | { kind: 'available'; version: string; body: string }
  | { kind: 'error'; message: string }

export type InstallResult = { kind: 'no-runtime' } | { kind: 'up-to-date' } | { kind: 'installed' } | { kind: 'error'; message: string }

/** Page event carrying the outcome of a check the user asked for, as `detail.message`. */
export const UPDATER_TOAST_EVENT = 'vellorand:updater-toast'
export const EXPORT_RUNNING_MESSAGE = 'An export is still running. Install the update once it has finished.'
const INSTALLED_EXPORT_RUNNING_MESSAGE = 'The update is installed. An export is still running: restart once it has finished.'

function announce(message: string) {
  window.dispatchEvent(new CustomEvent(UPDATER_TOAST_EVENT, { detail: { message } }))
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error))

/**
 * Asks the update server for a newer version and offers it in the dialog. A silent check (on entering
 * the editor) says nothing and leaves a skipped version alone; a check the user asked for reports its
 * outcome and offers even the skipped version.
 */
export async function checkForUpdates({ silent = false }: { silent?: boolean } = {}): Promise<CheckResult> {
  if (!isDesktopRuntime()) return { kind: 'no-runtime' }
  const updater = useUpdaterStore.getState()
  try {
    await updater.hydrate()
    const update = await check()
    if (!update) {
      if (!silent) announce('You are running the latest version.')
      return { kind: 'up-to-date' }
    }
    if (silent && update.version === useUpdaterStore.getState().skippedVersion) return { kind: 'skipped', version: update.version }
    const body = update.body ?? ''
    updater.setPending({ version: update.version, currentVersion: update.currentVersion, body })
    return { kind: 'available', version: update.version, body }
  } catch (error) {
    const message = errorText(error)
    if (!silent) announce(`Update check failed: ${message}`)
    return { kind: 'error', message }
  }
}

/** Downloads, verifies and installs the offered update, saves the open project and restarts. */
export async function installUpdate(): Promise<InstallResult> {
  if (!isDesktopRuntime()) return { kind: 'no-runtime' }
  try {
    // Restarting ends every child process, a renderer included.
    if (isExportRunning()) return { kind: 'error', message: EXPORT_RUNNING_MESSAGE }
    const update = await check()
    if (!update) return { kind: 'up-to-date' }
    await downloadAndInstall()
    if (isExportRunning()) return { kind: 'error', message: INSTALLED_EXPORT_RUNNING_MESSAGE }
    await useProjectStore.getState().flushSave()
    await relaunch()
    return { kind: 'installed' }
  } catch (error) {
    return { kind: 'error', message: errorText(error) }
  }
}
