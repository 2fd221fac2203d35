// Starts the real test host on a free port with a fresh data folder, and headless Chromium with
// the flags that work offline; tears both down again. Every browser test builds on this file.
import type { ChildProcess } from 'node:child_process'
import { createRequire } from 'node:module'
import { mkdtemp, readFile, readdir, rm } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core'
import { devhostBinary, devhostBuilt, spawnDevhost, type RunningDevhost } from '../web/storage/testing/devhost'

export const repoRoot = resolve(import.meta.dirname, '..')
export { devhostBinary }
export const chromiumBinary = '/usr/bin/chromium'
export const webDist = join(repoRoot, 'dist/web')

export interface Devhost {
  /** "http://127.0.0.1:<port>" */
  url: string
  /** The --data-dir the host was given (removed on stop). */
  dataDir: string
  process: ChildProcess
  /** What the host wrote to standard error so far, for failure messages. */
  stderr: () => string
  stop: () => Promise<void>
}

/** `extraArgs` go to the host's command line (for example `--updater-settings FILE`). */
export async function startDevhost(extraArgs: string[] = []): Promise<Devhost> {
  if (!devhostBuilt()) {
    throw new Error(`test host not found at ${devhostBinary}: build it first (make build)`)
  }
  const dataDir = await mkdtemp(join(tmpdir(), 'vellorand-e2e-'))
  let host: RunningDevhost
  try {
    host = await spawnDevhost(dataDir, extraArgs)
  } catch (error) {
    await rm(dataDir, { recursive: true, force: true })
    throw error
  }
  return {
    url: host.url,
    dataDir,
    process: host.process,
    stderr: host.stderr,
    stop: async () => {
      await host.stop()
      await rm(dataDir, { recursive: true, force: true })
    },
  }
}

export interface BrowserSession {
  browser: Browser
  close: () => Promise<void>
}

const require = createRequire(import.meta.url)
/** Flags that keep headless Chromium off the network and free of first-run work (the render worker's). */
export const { OFFLINE_CHROMIUM_FLAGS } = require('../resources/render/cdp.js') as { OFFLINE_CHROMIUM_FLAGS: readonly string[] }
/** The application's fonts as the render worker gives them to its browser. */
const { fontEnvironment, genericFontFamilies } = require('../resources/render/fonts.js') as {
  fontEnvironment: () => Record<string, string>
  genericFontFamilies: () => { fontFamilies: Record<string, string> } | null
}

// Playwright gives every launch a fresh profile folder of its own (and removes it on close); it
// refuses a --user-data-dir argument.
/**
 * Headless Chromium with the offline flags and the application's fontconfig file; `autoplay` lets
 * media play without a user gesture.
 */
export function launchChromium({ autoplay = false }: { autoplay?: boolean } = {}): Promise<Browser> {
  const args = [...OFFLINE_CHROMIUM_FLAGS]
  if (autoplay) args.push('--autoplay-policy=no-user-gesture-required')
  return chromium.launch({ executablePath: chromiumBinary, headless: true, args, env: fontEnvironment() })
}

/** Gives a page the application's faces for the CSS generic families, as the export's pages have. */
export async function applyAppGenericFonts(page: Page): Promise<void> {
  const families = genericFontFamilies()
  if (!families) return
  const session = await page.context().newCDPSession(page)
  await session.send('Page.setFontFamilies', families)
  await session.detach()
}

export async function launchBrowser(): Promise<BrowserSession> {
  const browser = await launchChromium()
  return { browser, close: () => browser.close() }
}

/** A page that remembers console errors, uncaught errors and the script files it fetched. */
export interface TrackedPage {
  page: Page
  context: BrowserContext
  errors: string[]
  scripts: string[]
}

export async function newTrackedPage(browser: Browser, baseURL: string): Promise<TrackedPage> {
  const context = await browser.newContext({ baseURL })
  const page = await context.newPage()
  await applyAppGenericFonts(page)
  const errors: string[] = []
  const scripts: string[] = []
  page.on('console', (message) => {
    // The browser asks for /favicon.ico by itself; the app has none, and a missing file answers 404.
    if (message.type() === 'error' && !message.location().url.endsWith('/favicon.ico')) errors.push(message.text())
  })
  page.on('pageerror', (error) => errors.push(error.message))
  page.on('request', (request) => {
    if (request.resourceType() === 'script') scripts.push(new URL(request.url()).pathname)
  })
  return { page, context, errors, scripts }
}

/** Everything a browser test needs: the host, the browser, and teardown in reverse order. */
export interface E2eEnv {
  host: Devhost
  browser: Browser
  close: () => Promise<void>
}

export async function startE2e(hostArgs: string[] = []): Promise<E2eEnv> {
  const host = await startDevhost(hostArgs)
  let session: BrowserSession
  try {
    session = await launchBrowser()
  } catch (error) {
    await host.stop()
    throw error
  }
  return {
    host,
    browser: session.browser,
    close: async () => {
      await session.close()
      await host.stop()
    },
  }
}

/** The hashed stylesheet of the build, for tests that render fragments with page.setContent. */
export async function builtStylesheet(): Promise<string> {
  const assets = await readdir(join(webDist, 'assets'))
  const css = assets.filter((name) => name.endsWith('.css'))
  const html = await readFile(join(webDist, 'index.html'), 'utf8')
  const linked = css.find((name) => html.includes(`/assets/${name}`))
  if (!linked) throw new Error('no stylesheet linked from dist/web/index.html: run the web build first')
  return readFile(join(webDist, 'assets', linked), 'utf8')
}

let platformScript: Promise<string> | undefined

/**
 * web/platform bundled as a classic script that sets `window.vellorandPlatform`, for tests that
 * drive native calls and events from inside a page served by the test host.
 */
export function platformBundle(): Promise<string> {
  platformScript ??= (async () => {
    const { build } = await import('vite')
    const output = await build({
      configFile: false,
      logLevel: 'silent',
      build: {
        write: false,
        minify: false,
        lib: { entry: join(repoRoot, 'web/platform/index.ts'), formats: ['iife'], name: 'vellorandPlatform' },
      },
    })
    const result = Array.isArray(output) ? output[0] : output
    if (!('output' in result)) throw new Error('platform bundle: unexpected build result')
    return result.output[0].type === 'chunk' ? result.output[0].code : ''
  })()
  return platformScript
}

/**
 * A test page's entry (TS or TSX) bundled as one classic script, for `page.addScriptTag`. `alias` adds
 * replacements before the `@/` alias of web/ (a stand-in for one module, for example).
 */
export async function bundlePageScript(entry: string, alias: { find: RegExp | string; replacement: string }[] = []): Promise<string> {
  const { build } = await import('vite')
  const result = await build({
    configFile: false,
    logLevel: 'silent',
    oxc: { jsx: { runtime: 'automatic', development: false } },
    resolve: { alias: [...alias, { find: '@', replacement: join(repoRoot, 'web') }] },
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: { write: false, minify: false, lib: { entry, formats: ['iife'], name: 'testPage' } },
  })
  const outputs = Array.isArray(result) ? result : [result]
  const chunk = outputs.flatMap((o) => ('output' in o ? o.output : [])).find((c) => c.type === 'chunk')
  if (!chunk || chunk.type !== 'chunk') throw new Error(`${entry}: the bundle is empty`)
  return chunk.code
}
