// The updater end to end: the page's check and dialog, the host's updater plugin, a local HTTPS
// update server and a real installed tree that a verified package replaces.
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { randomBytes } from 'node:crypto'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest'
import { bundlePageScript, newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { packageOf, SigningKey, UpdateServer } from './updateServer'

const dir = mkdtempSync(join(tmpdir(), 'vellorand-updater-'))
const installRoot = join(dir, 'install/vellorand')
const server = new UpdateServer(dir)
const key = new SigningKey()
const manifestPath = '/updates/linux-x86_64/0.3.1'
let env: E2eEnv
let script: string

beforeAll(async () => {
  await server.start()
  const settings = join(dir, 'updater.json')
  writeFileSync(settings, JSON.stringify({
    endpoint: `${server.url}/updates/{{target}}-{{arch}}/{{current_version}}`,
    pubkey: key.publicKeyFile,
    currentVersion: '0.3.1',
    installRoot,
    caFile: server.caFile,
  }))
  ;[env, script] = await Promise.all([startE2e(['--updater-settings', settings]), bundlePageScript(join(import.meta.dirname, 'updaterPage.tsx'), [
    { find: /^@\/platform\/runtime$/, replacement: join(import.meta.dirname, 'desktopRuntime.ts') },
  ])])
}, 120_000)
afterAll(async () => {
  await env?.close()
  await server.close()
  rmSync(dir, { recursive: true, force: true })
})

beforeEach(() => {
  rmSync(join(dir, 'install'), { recursive: true, force: true })
  mkdirSync(join(installRoot, 'bin'), { recursive: true })
  writeFileSync(join(installRoot, 'version.txt'), '0.3.1')
  writeFileSync(join(installRoot, 'bin/old-only'), 'x')
  server.routes.clear()
})

const installedTree = () => ({
  version: readFileSync(join(installRoot, 'version.txt'), 'utf8'),
  beside: readdirSync(join(dir, 'install')),
})

function offer(version: string, body: string, pkg: Buffer, signature = key.signature(pkg, version), cutAfter?: number) {
  server.routes.set(manifestPath, {
    status: 200,
    body: JSON.stringify({ version, pub_date: '2026-12-01T12:00:00Z', notes: body, url: `${server.url}/pkg-${version}.tar.gz`, signature }),
  })
  server.routes.set(`/pkg-${version}.tar.gz`, { status: 200, body: pkg, cutAfter })
}

async function openPage(): Promise<Page> {
  const { page } = await newTrackedPage(env.browser, env.host.url)
  // A page of the app with no interface of its own under the dialog (the editor mounts it in the app).
  await page.goto('/record-overlay')
  await page.addScriptTag({ content: script })
  return page
}

const check = (page: Page, silent: boolean) => page.evaluate((silent) => window.updater.checkForUpdates({ silent }), silent)
const toasts = (page: Page) => page.evaluate(() => window.updater.toasts)
const prefs = () => JSON.parse(readFileSync(join(env.host.dataDir, 'app-prefs.json'), 'utf8'))

describe('updates', { timeout: 120_000 }, () => {
  it('reports no update only to a check the user asked for', async () => {
    server.routes.set(manifestPath, { status: 204 })
    const page = await openPage()
    expect(await check(page, true)).toEqual({ kind: 'up-to-date' })
    expect(await toasts(page)).toEqual([])
    expect(await check(page, false)).toEqual({ kind: 'up-to-date' })
    expect(await toasts(page)).toEqual(['You are running the latest version.'])

    server.routes.set(manifestPath, { status: 500, body: 'down' })
    expect(await check(page, false)).toEqual({ kind: 'error', message: 'the update server answered HTTP 500' })
    expect((await toasts(page)).at(-1)).toBe('Update check failed: the update server answered HTTP 500')
    await page.close()
  })

  it('offers an update with its notes, and remembers a skipped version', async () => {
    offer('1.4.0', '## Fixes\n- a', packageOf(dir, { 'version.txt': '1.4.0' }))
    const page = await openPage()
    expect(await check(page, true)).toEqual({ kind: 'available', version: '1.4.0', body: '## Fixes\n- a' })
    const dialog = page.getByRole('dialog', { name: 'Update available — v1.4.0' })
    await dialog.waitFor()
    expect(await dialog.getByText('You are on v0.3.1. Install to upgrade.').count()).toBe(1)
    expect(await page.getByTestId('release-notes').innerHTML()).toMatch(/<h4[^>]*>Fixes<\/h4>.*<li[^>]*>a<\/li>/s)
    for (const name of ['Skip this version', 'Later', 'Install & restart']) expect(await dialog.getByRole('button', { name }).isEnabled()).toBe(true)

    await dialog.getByRole('button', { name: 'Skip this version' }).click()
    await dialog.waitFor({ state: 'detached' })
    expect(prefs()['updater.skippedVersion']).toBe('1.4.0')
    expect(await check(page, true)).toEqual({ kind: 'skipped', version: '1.4.0' })
    expect(await dialog.count()).toBe(0)

    // Asked for, the skipped version is shown again; "Later" puts it away until the next check.
    expect(await check(page, false)).toMatchObject({ kind: 'available', version: '1.4.0' })
    await dialog.getByRole('button', { name: 'Later' }).click()
    await dialog.waitFor({ state: 'detached' })

    offer('1.4.1', '', packageOf(dir, { 'version.txt': '1.4.1' }))
    expect(await check(page, true)).toMatchObject({ kind: 'available', version: '1.4.1' })
    await page.getByRole('dialog', { name: 'Update available — v1.4.1' }).getByText('No release notes.').waitFor()
    await page.close()
  })

  it.each([
    ['a signature of other content', (pkg: Buffer) => ({ signature: key.signature(Buffer.concat([pkg, Buffer.from('x')]), '1.4.0') }), /signature is not valid/],
    ['a signature by another key', (pkg: Buffer) => ({ signature: new SigningKey().signature(pkg, '1.4.0') }), /signature is not valid/],
    ['a download cut halfway', (pkg: Buffer) => ({ cutAfter: Math.floor(pkg.length / 2) }), /interrupted/],
  ])('refuses %s and leaves the installed tree alone', async (_, change, message) => {
    const pkg = packageOf(dir, { 'version.txt': '1.4.0', 'padding.bin': randomBytes(300_000).toString('base64') })
    const { signature, cutAfter } = { signature: undefined, cutAfter: undefined, ...change(pkg) }
    offer('1.4.0', 'notes', pkg, signature, cutAfter)
    const page = await openPage()
    await check(page, false) // asked for: shown even after an earlier test skipped 1.4.0
    const dialog = page.getByRole('dialog', { name: 'Update available — v1.4.0' })
    await dialog.getByRole('button', { name: 'Install & restart' }).click()
    await dialog.getByRole('alert').waitFor()
    expect(await dialog.getByRole('alert').textContent()).toMatch(message)
    expect(await dialog.getByRole('button', { name: 'Install & restart' }).isEnabled()).toBe(true)
    expect(installedTree()).toEqual({ version: '0.3.1', beside: ['vellorand'] })
    await page.close()
  })

  it('says so when the update is gone by the time it is installed', async () => {
    offer('1.4.0', 'notes', packageOf(dir, { 'version.txt': '1.4.0' }))
    const page = await openPage()
    await check(page, false)
    server.routes.set(manifestPath, { status: 204 })
    const dialog = page.getByRole('dialog', { name: 'Update available — v1.4.0' })
    await dialog.getByRole('button', { name: 'Install & restart' }).click()
    await dialog.getByRole('alert').filter({ hasText: 'No update is offered any more' }).waitFor()
    expect(await dialog.getByRole('button', { name: 'Later' }).isEnabled()).toBe(true)
    await page.close()
  })

  it('installs a verified package in place of the tree and restarts', async () => {
    offer('1.4.0', 'notes', packageOf(dir, { 'version.txt': '1.4.0', 'bin/new-only': 'y' }))
    const page = await openPage()
    await check(page, false)
    await page.getByRole('button', { name: 'Install & restart' }).click()
    await page.getByRole('button', { name: 'Installing…' }).waitFor()
    await expect.poll(() => installedTree(), { timeout: 30_000 }).toEqual({ version: '1.4.0', beside: ['vellorand'] })
    expect(existsSync(join(installRoot, 'bin/new-only'))).toBe(true)
    expect(existsSync(join(installRoot, 'bin/old-only'))).toBe(false)
    // The host starts itself again on the same port and answers once more.
    await expect.poll(async () => (await fetch(`${env.host.url}/projects`).catch(() => null))?.status ?? 0, { timeout: 30_000 }).toBe(200)
    await page.close()
  })
})
