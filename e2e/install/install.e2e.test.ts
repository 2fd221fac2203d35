// `make install` into a temporary prefix, the installed app started under Xvfb, then replaced by the
// updater with a package that `make package` made and signed with a key of the test's own.
import { execFile } from 'node:child_process'
import { existsSync, lstatSync, mkdtempSync, readFileSync, readlinkSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { promisify } from 'node:util'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { bundlePageScript, newTrackedPage, repoRoot, startE2e, type E2eEnv } from '../harness'
import { UpdateServer } from '../updater/updateServer'
import { startInstalledApp, startXvfb, type Display } from './installedApp'

const run = promisify(execFile)
const dir = mkdtempSync(join(tmpdir(), 'vellorand-install-'))
const prefix = join(dir, 'prefix')
const tree = join(prefix, 'lib/vellorand')
const version = '0.3.1'
const newer = '0.3.2'
const packageName = `vellorand-${newer}-linux-x86_64.tar.gz`
let display: Display

// make from within `make test`: the outer make's job server is not this process's to share.
function make(...args: string[]) {
  const env = { ...process.env }
  for (const name of ['MAKEFLAGS', 'MFLAGS', 'MAKELEVEL']) delete env[name]
  return run('make', ['--no-print-directory', ...args], { cwd: repoRoot, env, maxBuffer: 16 << 20 })
}

async function showsItsWindow(executable: string) {
  const app = startInstalledApp(executable, display)
  try {
    await expect.poll(() => app.windows(), { timeout: 60_000, interval: 200 }).toHaveLength(1)
    expect(app.process.exitCode).toBeNull()
  } finally {
    await app.stop()
  }
}

beforeAll(async () => {
  display = await startXvfb()
})
afterAll(() => {
  display?.close()
  rmSync(dir, { recursive: true, force: true })
  rmSync(join(repoRoot, 'build', packageName), { force: true })
  rmSync(join(repoRoot, 'build', `${packageName}.minisig`), { force: true })
  rmSync(join(repoRoot, 'build/package'), { recursive: true, force: true })
})

describe('install and update', { timeout: 300_000 }, () => {
  it('installs the tree, a desktop entry and the icons, and the installed app starts', async () => {
    await make('install', `PREFIX=${prefix}`)
    expect(readlinkSync(join(prefix, 'bin/vellorand'))).toBe('../lib/vellorand/vellorand')
    expect(readFileSync(join(tree, 'version'), 'utf8').trim()).toBe(version)
    // Copies, not links into the checkout: the updater swaps the tree as a whole.
    for (const path of ['resources/fonts/fonts.conf', 'resources/render/server.js', 'resources/render-bundle/index.html', 'binaries/node']) {
      expect(lstatSync(join(tree, path)).isFile(), path).toBe(true)
    }
    for (const size of ['16x16', '48x48', '256x256', '512x512']) {
      expect(existsSync(join(prefix, `share/icons/hicolor/${size}/apps/vellorand.png`)), size).toBe(true)
    }
    const entry = readFileSync(join(prefix, 'share/applications/vellorand.desktop'), 'utf8')
    expect(entry).toContain(`\nExec=${prefix}/bin/vellorand\n`)
    expect(entry).toContain('\nIcon=vellorand\n')
    await showsItsWindow(join(prefix, 'bin/vellorand'))
  })

  it('replaces the installed tree with a signed package from make package', async () => {
    const key = join(dir, 'minisign.key')
    const publicKey = join(dir, 'minisign.pub')
    await run('minisign', ['-G', '-W', '-p', publicKey, '-s', key])
    await make('package', `KEY=${key}`, `PACKAGE_VERSION=${newer}`)
    const pkg = readFileSync(join(repoRoot, 'build', packageName))
    const signature = readFileSync(join(repoRoot, 'build', `${packageName}.minisig`), 'utf8')

    const server = new UpdateServer(dir)
    await server.start()
    const settings = join(dir, 'updater.json')
    writeFileSync(settings, JSON.stringify({
      endpoint: `${server.url}/updates/{{target}}-{{arch}}/{{current_version}}`,
      pubkey: readFileSync(publicKey, 'utf8'),
      currentVersion: version,
      installRoot: tree,
      caFile: server.caFile,
    }))
    server.routes.set(`/updates/linux-x86_64/${version}`, {
      status: 200,
      body: JSON.stringify({ version: newer, pub_date: '2026-12-01T12:00:00Z', notes: '', url: `${server.url}/${packageName}`, signature }),
    })
    server.routes.set(`/${packageName}`, { status: 200, body: pkg })
    let env: E2eEnv | undefined
    try {
      const script = bundlePageScript(join(import.meta.dirname, '../updater/updaterPage.tsx'), [
        { find: /^@\/platform\/runtime$/, replacement: join(import.meta.dirname, '../updater/desktopRuntime.ts') },
      ])
      env = await startE2e(['--updater-settings', settings])
      const { page } = await newTrackedPage(env.browser, env.host.url)
      await page.goto('/record-overlay')
      await page.addScriptTag({ content: await script })
      expect(await page.evaluate(() => window.updater.checkForUpdates({ silent: false }))).toMatchObject({ kind: 'available', version: newer })
      await page.getByRole('button', { name: 'Install & restart' }).click()
      await expect.poll(() => readFileSync(join(tree, 'version'), 'utf8').trim(), { timeout: 60_000 }).toBe(newer)
    } finally {
      await env?.close()
      await server.close()
    }
    expect(lstatSync(join(tree, 'resources/fonts/fonts.conf')).isFile()).toBe(true)
    await showsItsWindow(join(prefix, 'bin/vellorand'))
  })
})
