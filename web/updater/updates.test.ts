import { beforeEach, describe, expect, it, vi } from 'vitest'

// The host calls are stood in for; what is under test is the order of install, save and restart.
const calls: string[] = []
const host = vi.hoisted(() => ({ desktop: true, exporting: false, update: null as null | { version: string } }))
vi.mock('@/platform/runtime', () => ({ isDesktopRuntime: () => host.desktop }))
vi.mock('@/platform/updater', () => ({
  check: async () => (calls.push('check'), host.update && { ...host.update, currentVersion: '0.3.1', date: '', body: '' }),
  downloadAndInstall: async () => void calls.push('install'),
}))
vi.mock('@/platform/process', () => ({ relaunch: async () => void calls.push('relaunch') }))
vi.mock('@/export', () => ({ isExportRunning: () => host.exporting }))
vi.mock('@/store/useProjectStore', () => ({ useProjectStore: { getState: () => ({ flushSave: async () => void calls.push('save') }) } }))
vi.mock('@/store/useUpdaterStore', () => ({ useUpdaterStore: { getState: () => ({ hydrate: async () => {}, setPending: () => {}, skippedVersion: null }) } }))

const { checkForUpdates, installUpdate, EXPORT_RUNNING_MESSAGE } = await import('./updates')

beforeEach(() => {
  calls.length = 0
  Object.assign(host, { desktop: true, exporting: false, update: { version: '1.4.0' } })
})

describe('update check and install', () => {
  it.each([
    ['installs, saves the project, then restarts', {}, { kind: 'installed' }, ['check', 'install', 'save', 'relaunch']],
    ['refuses while an export renders', { exporting: true }, { kind: 'error', message: EXPORT_RUNNING_MESSAGE }, []],
    ['answers up-to-date when the offer is gone', { update: null }, { kind: 'up-to-date' }, ['check']],
    ['does nothing outside the desktop app', { desktop: false }, { kind: 'no-runtime' }, []],
  ])('install %s', async (_, state, result, order) => {
    Object.assign(host, state)
    expect(await installUpdate()).toEqual(result)
    expect(calls).toEqual(order)
  })

  it('checks nothing outside the desktop app', async () => {
    host.desktop = false
    expect(await checkForUpdates()).toEqual({ kind: 'no-runtime' })
    expect(calls).toEqual([])
  })
})
