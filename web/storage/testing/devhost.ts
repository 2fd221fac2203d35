import { spawn, type ChildProcess } from 'node:child_process'
import { existsSync } from 'node:fs'
import { resolve } from 'node:path'
import { createInterface } from 'node:readline'

/** The test host binary; VELLORAND_DEVHOST points at another build (e.g. a private build folder). */
export const devhostBinary =
  process.env.VELLORAND_DEVHOST ?? resolve(import.meta.dirname, '../../../build/src/host/vellorand-devhost')

export const devhostBuilt = () => existsSync(devhostBinary)

export interface RunningDevhost {
  /** "http://127.0.0.1:<port>" */
  url: string
  process: ChildProcess
  /** What the host wrote to standard error so far, for failure messages. */
  stderr(): string
  /** Ends the host (SIGTERM, or the given signal; SIGKILL if it lingers) and waits for it to exit. */
  stop(signal?: NodeJS.Signals): Promise<void>
}

/** Starts the test host on a free port over `dataDir`, which stays in place when it stops. */
export async function spawnDevhost(dataDir: string, extraArgs: string[] = []): Promise<RunningDevhost> {
  const child = spawn(devhostBinary, ['--port', '0', '--data-dir', dataDir, ...extraArgs], { stdio: ['ignore', 'pipe', 'pipe'] })
  let stderr = ''
  child.stderr!.setEncoding('utf8').on('data', (chunk: string) => (stderr += chunk))
  const exited = new Promise<void>((done) => child.once('exit', () => done()))
  const lines = createInterface({ input: child.stdout! })
  const first = await new Promise<string | undefined>((done) => {
    const timer = setTimeout(() => done(undefined), 20_000)
    const finish = (line: string | undefined) => {
      clearTimeout(timer)
      done(line)
    }
    lines.once('line', finish)
    lines.once('close', () => finish(undefined))
    child.once('error', () => finish(undefined))
  })
  // Keep reading so a chatty host never blocks on a full pipe.
  lines.on('line', () => {})
  const match = first?.match(/^listening on (http:\/\/127\.0\.0\.1:\d+)$/)
  if (!match) {
    child.kill('SIGKILL')
    throw new Error(`test host did not start (first line: ${JSON.stringify(first)}); stderr:\n${stderr}`)
  }
  return {
    url: match[1],
    process: child,
    stderr: () => stderr,
    stop: async (signal = 'SIGTERM') => {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill(signal)
        const timer = setTimeout(() => child.kill('SIGKILL'), 5_000)
        await exited
        clearTimeout(timer)
      }
    },
  }
}
