// Drives the real desktop app (its automation build) through WebKitGTK's WebDriver: the app runs on
// the X display of `xvfb-run` over a fresh set of XDG folders, webdriverio talks to
// WebKitWebDriver, and a failing test leaves a screenshot of the window behind.
import { spawn, type ChildProcess } from 'node:child_process'
import { existsSync, readFileSync } from 'node:fs'
import { mkdir, mkdtemp, readFile, readdir, readlink, rm, writeFile } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import { afterEach } from 'vitest'
import { remote } from 'webdriverio'

export const repoRoot = resolve(import.meta.dirname, '../..')
/** The app built for tests; VELLORAND_AUTOMATION points at another build. */
export const automationBinary =
  process.env.VELLORAND_AUTOMATION ?? join(repoRoot, 'build/src/host/vellorand-automation')
export const webDriverBinary = '/usr/bin/WebKitWebDriver'
/** Where failing tests leave their screenshots. */
export const screenshotDir = process.env.VELLORAND_SCREENSHOTS ?? join(repoRoot, 'build/webkit-screenshots')
export const appIdentifier = 'app.vellorand.desktop'

/** The folders one app runs over; they outlive a restart and go with `remove`. */
export interface AppFolders {
  root: string
  home: string
  dataHome: string
  cacheHome: string
  configHome: string
  /** $APPDATA of the app: `<dataHome>/<identifier>`. */
  appData: string
  remove: () => Promise<void>
}

export async function makeAppFolders(): Promise<AppFolders> {
  const root = await mkdtemp(join(tmpdir(), 'vellorand-webkit-'))
  const folders = {
    root,
    home: join(root, 'home'),
    dataHome: join(root, 'data'),
    cacheHome: join(root, 'cache'),
    configHome: join(root, 'config'),
    appData: join(root, 'data', appIdentifier),
    remove: () => rm(root, { recursive: true, force: true }),
  }
  for (const dir of [folders.home, folders.dataHome, folders.cacheHome, folders.configHome]) await mkdir(dir, { recursive: true })
  return folders
}

export interface RunningApp {
  browser: WebdriverIO.Browser
  folders: AppFolders
  /** What the driver and the app wrote to standard error, for failure messages. */
  stderr: () => string
  screenshot: (name: string) => Promise<string>
  /** Ends the session (the app closes its windows and exits) and the driver. */
  stop: () => Promise<void>
}

function whenExited(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve()
  return new Promise((done) => child.once('exit', () => done()))
}

/** The TCP port a process listens on, read from /proc (the driver picks a free one itself). */
async function listeningPort(pid: number): Promise<number | undefined> {
  const inodes = new Set<string>()
  for (const fd of await readdir(`/proc/${pid}/fd`).catch(() => [])) {
    const target = await readlink(`/proc/${pid}/fd/${fd}`).catch(() => '')
    const m = target.match(/^socket:\[(\d+)\]$/)
    if (m) inodes.add(m[1])
  }
  const table = await readFile('/proc/net/tcp', 'utf8')
  for (const line of table.split('\n').slice(1)) {
    const cols = line.trim().split(/\s+/)
    // local address "0100007F:PORT", state 0A = LISTEN, inode in column 9
    if (cols.length > 9 && cols[3] === '0A' && inodes.has(cols[9])) return parseInt(cols[1].split(':')[1], 16)
  }
  return undefined
}

/**
 * The processes under `pid`: the app the driver started and the engine's web and network processes
 * it started in turn, which write into the app's folders until they exit. Read before the session
 * ends, as they outlive it briefly.
 */
async function descendantsOf(pid: number): Promise<number[]> {
  const list = await readFile(`/proc/${pid}/task/${pid}/children`, 'utf8').catch(() => '')
  const children = list.trim().split(/\s+/).filter(Boolean).map(Number)
  const below = await Promise.all(children.map(descendantsOf))
  return [...children, ...below.flat()]
}

/** Waits until none of `pids` is running, killing what is left after `ms`. */
async function whenGone(pids: number[], ms = 15_000): Promise<void> {
  const alive = () => pids.filter((pid) => existsSync(`/proc/${pid}`) && !readFileSyncSafe(`/proc/${pid}/stat`).includes(') Z '))
  const deadline = Date.now() + ms
  while (alive().length && Date.now() < deadline) await new Promise((done) => setTimeout(done, 50))
  for (const pid of alive()) process.kill(pid, 'SIGKILL')
}

function readFileSyncSafe(path: string): string {
  try {
    return readFileSync(path, 'utf8')
  } catch {
    return ''
  }
}

async function startDriver(env: NodeJS.ProcessEnv): Promise<{ child: ChildProcess; port: number; stderr: () => string }> {
  const child = spawn(webDriverBinary, ['--port=0'], { env, stdio: ['ignore', 'pipe', 'pipe'] })
  let stderr = ''
  child.stdout!.setEncoding('utf8').on('data', (chunk: string) => (stderr += chunk))
  child.stderr!.setEncoding('utf8').on('data', (chunk: string) => (stderr += chunk))
  const deadline = Date.now() + 20_000
  while (Date.now() < deadline) {
    if (child.exitCode !== null) break
    const port = child.pid ? await listeningPort(child.pid) : undefined
    if (port) return { child, port, stderr: () => stderr }
    await new Promise((done) => setTimeout(done, 50))
  }
  child.kill('SIGKILL')
  throw new Error(`WebKitWebDriver did not start listening; output:\n${stderr}`)
}

/**
 * Starts the app over `folders` (fresh ones when omitted) and opens a WebDriver session on its main
 * window, once the page has run its scripts.
 */
export async function startApp(folders?: AppFolders): Promise<RunningApp> {
  if (!process.env.DISPLAY) throw new Error('no X display: run the WebKit tests under xvfb-run (make test-webkit)')
  if (!existsSync(automationBinary)) throw new Error(`${automationBinary} not found: build it first (make build)`)
  if (!existsSync(webDriverBinary)) throw new Error(`${webDriverBinary} not found: install webkit2gtk-driver (make build)`)
  const own = folders ?? (await makeAppFolders())
  const env = {
    ...process.env,
    HOME: own.home,
    XDG_DATA_HOME: own.dataHome,
    XDG_CACHE_HOME: own.cacheHome,
    XDG_CONFIG_HOME: own.configHome,
  }
  const driver = await startDriver(env)
  let browser: WebdriverIO.Browser
  try {
    browser = await remote({
      hostname: '127.0.0.1',
      port: driver.port,
      logLevel: 'silent',
      connectionRetryCount: 0,
      capabilities: { 'webkitgtk:browserOptions': { binary: automationBinary, args: [] } } as WebdriverIO.Capabilities,
    })
    // Page probes wait for media with limits of their own, longer in all than the default 30 s.
    await browser.setTimeout({ script: 180_000 })
    await browser.waitUntil(() => browser.execute(() => document.readyState === 'complete' && !!document.body?.childElementCount), {
      timeout: 30_000,
      timeoutMsg: 'the app page did not finish loading',
    })
    // The root sends the app to its library; a test that navigates before that redirect has run
    // would have its page replaced by it.
    await browser.waitUntil(() => browser.execute(() => location.pathname === '/projects'), {
      timeout: 30_000,
      timeoutMsg: 'the app did not settle on its project library',
    })
  } catch (error) {
    driver.child.kill('SIGKILL')
    await whenExited(driver.child)
    if (!folders) await own.remove()
    throw new Error(`${String(error)}\ndriver and app output:\n${driver.stderr()}`, { cause: error })
  }
  return {
    browser,
    folders: own,
    stderr: driver.stderr,
    screenshot: async (name) => {
      await mkdir(screenshotDir, { recursive: true })
      const file = join(screenshotDir, `${name.replace(/[^\w.-]+/g, '-')}.png`)
      await writeFile(file, Buffer.from(await browser.takeScreenshot(), 'base64'))
      return file
    },
    stop: async () => {
      // The app and its engine processes keep their folders until they have exited, so a restart or
      // the folders' removal waits for them all.
      const appProcesses = driver.child.pid ? await descendantsOf(driver.child.pid) : []
      await browser.deleteSession().catch(() => {})
      driver.child.kill('SIGTERM')
      await whenExited(driver.child)
      await whenGone(appProcesses)
      if (!folders) await own.remove()
    },
  }
}

/** Saves a screenshot of the app's window after each failing test of the calling file. */
export function screenshotsOnFailure(app: () => RunningApp | undefined): void {
  afterEach(async (context) => {
    const running = app()
    if (!running || context.task.result?.state !== 'fail') return
    const file = await running.screenshot(context.task.name).catch((e: unknown) => `none (${String(e)})`)
    console.error(`screenshot of the failing test: ${file}\napp output:\n${running.stderr().slice(-4000)}`)
  })
}
