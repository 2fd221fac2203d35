// The installed app under a display of its own: an Xvfb that picks a free display number, the app
// started from the installed tree over fresh XDG folders, and its window found with xdotool.
import { execFile, spawn, type ChildProcess } from 'node:child_process'
import { mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { promisify } from 'node:util'

const run = promisify(execFile)

export interface Display {
  name: string
  close: () => void
}

export function startXvfb(): Promise<Display> {
  // -displayfd: the server writes the number it took to fd 3 once it accepts connections.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  })
  let stderr = ''
  xvfb.stderr!.on('data', (chunk) => (stderr += chunk))
  return new Promise((resolve, reject) => {
    let out = ''
    xvfb.stdio[3]!.on('data', (chunk) => {
      out += chunk
      if (out.endsWith('\n')) resolve({ name: `:${out.trim()}`, close: () => xvfb.kill() })
    })
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited (${code}): ${stderr}`)))
  })
}

export interface RunningApp {
  process: ChildProcess
  /** Ids of the app's visible windows titled "Vellorand" (none until it shows one). */
  windows: () => Promise<string[]>
  stop: () => Promise<void>
}

export function startInstalledApp(executable: string, display: Display): RunningApp {
  const home = mkdtempSync(join(tmpdir(), 'vellorand-installed-home-'))
  const env = { ...process.env, DISPLAY: display.name, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CONFIG_HOME: join(home, 'config'), XDG_CACHE_HOME: join(home, 'cache') }
  const app = spawn(executable, [], { env, stdio: 'ignore' })
  const exited = new Promise<void>((done) => app.on('exit', () => done()))
  return {
    process: app,
    windows: async () => {
      const found = await run('xdotool', ['search', '--onlyvisible', '--name', '^Vellorand$'], { env }).catch(() => ({ stdout: '' }))
      return found.stdout.split('\n').filter(Boolean)
    },
    stop: async () => {
      if (app.exitCode === null && app.signalCode === null) app.kill()
      await exited
      rmSync(home, { recursive: true, force: true })
    },
  }
}
