// What the pages keep in web storage survives a restart of the real app and lives in the app's own
// data folder, not in a store shared with other WebKitGTK programs.
import { readdir } from 'node:fs/promises'
import { join, relative } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { appIdentifier, makeAppFolders, screenshotsOnFailure, startApp, type AppFolders, type RunningApp } from './appDriver'

async function filesUnder(dir: string): Promise<string[]> {
  const entries = await readdir(dir, { recursive: true, withFileTypes: true }).catch(() => [])
  return entries.filter((e) => e.isFile()).map((e) => join(e.parentPath, e.name))
}

describe('web storage of the desktop app', () => {
  let folders: AppFolders
  let app: RunningApp | undefined
  screenshotsOnFailure(() => app)

  beforeAll(async () => {
    folders = await makeAppFolders()
  })
  afterAll(async () => {
    await app?.stop()
    await folders?.remove()
  })

  it("keeps the splash's and the once-tips' keys across a restart, in the app's data folder", async () => {
    app = await startApp(folders)
    await app.browser.execute(() => {
      localStorage.setItem('vellorand.splash.seen.v1', '1')
      localStorage.setItem('vellorand.onceTips.v1', JSON.stringify({ 'add-menu-first': true }))
    })
    await app.stop()
    app = undefined

    const kept = (await filesUnder(folders.root)).map((f) => relative(folders.root, f))
    const own = relative(folders.root, join(folders.appData, 'webkit')) + '/'
    // Everything the engine wrote is below <data>/<identifier>/webkit; nothing under a shared webkitgtk folder.
    expect(kept.filter((f) => /webkit|localstorage|cookies|indexeddb/i.test(f) && !f.startsWith(own))).toEqual([])
    expect(kept.some((f) => f.startsWith(own) && f.includes('/localstorage/'))).toBe(true)
    expect(await readdir(folders.dataHome)).toEqual([appIdentifier])

    app = await startApp(folders)
    const stored = await app.browser.execute(() => ({
      splash: localStorage.getItem('vellorand.splash.seen.v1'),
      tips: localStorage.getItem('vellorand.onceTips.v1'),
    }))
    expect(stored).toEqual({ splash: '1', tips: '{"add-menu-first":true}' })
  })
})
