import { listen, type UnlistenFn } from './events'
import { invoke, invokeBytes } from './invoke'

// Programs the host's shell scope allows ("binaries/node", "render-pnpm"), started without a shell.
// A spawned child's output arrives as whole lines; `close` follows the last line.

export interface SpawnOptions {
  /** Working folder of the program. */
  cwd?: string
}
export interface TerminatedPayload {
  code: number | null
  signal: number | null
}
export interface ChildProcess extends TerminatedPayload {
  stdout: string
  stderr: string
}

type ChildMessage =
  | { event: 'Stdout' | 'Stderr'; payload: string }
  | { event: 'Terminated'; payload: TerminatedPayload }
  | { event: 'Error'; payload: string }

type Listener<T> = (value: T) => void

class Emitter<Events extends Record<string, unknown>> {
  private listeners: { [K in keyof Events]?: Set<Listener<Events[K]>> } = {}
  on<K extends keyof Events>(name: K, listener: Listener<Events[K]>): this {
    ;(this.listeners[name] ??= new Set()).add(listener)
    return this
  }
  off<K extends keyof Events>(name: K, listener: Listener<Events[K]>): this {
    this.listeners[name]?.delete(listener)
    return this
  }
  protected fire<K extends keyof Events>(name: K, value: Events[K]): void {
    for (const listener of [...(this.listeners[name] ?? [])]) listener(value)
  }
}

class OutputStream extends Emitter<{ data: string }> {
  push(line: string) {
    this.fire('data', line)
  }
}

export class Child {
  constructor(readonly pid: number) {}
  /** Writes to the program's standard input. */
  async write(data: string | Uint8Array): Promise<void> {
    if (typeof data === 'string') await invoke('plugin:shell|stdin_write', { pid: this.pid, buffer: data })
    else await invokeBytes('plugin:shell|stdin_write', data, { pid: this.pid })
  }
  /** Ends the program and whatever it started. */
  async kill(): Promise<void> {
    await invoke('plugin:shell|kill', { pid: this.pid })
  }
}

let nextId = 0
function newEventId(): string {
  const random = Math.random().toString(36).slice(2, 10)
  return `${Date.now().toString(36)}-${random}-${nextId++}`
}

export class Command extends Emitter<{ close: TerminatedPayload; error: string }> {
  readonly stdout = new OutputStream()
  readonly stderr = new OutputStream()

  private constructor(
    readonly program: string,
    readonly args: string[],
    readonly options: SpawnOptions,
  ) {
    super()
  }

  /** A program of the shell scope by its scope name (for example "render-pnpm"). */
  static create(program: string, args: string[] = [], options: SpawnOptions = {}): Command {
    return new Command(program, args, options)
  }

  /** A sidecar shipped with the application (for example "binaries/node"). */
  static sidecar(program: string, args: string[] = [], options: SpawnOptions = {}): Command {
    return new Command(program, args, options)
  }

  /** Starts the program; its lines arrive on `stdout` and `stderr`, then `close`. */
  async spawn(): Promise<Child> {
    const eventId = newEventId()
    // Not const: an event can arrive before `listen` resolves, and reading a const then would throw.
    let unlisten: UnlistenFn | undefined
    let ended = false
    // eslint-disable-next-line prefer-const
    unlisten = await listen<ChildMessage>(`shell:child:${eventId}`, ({ payload }) => {
      switch (payload.event) {
        case 'Stdout':
          this.stdout.push(payload.payload)
          break
        case 'Stderr':
          this.stderr.push(payload.payload)
          break
        case 'Error':
          this.fire('error', payload.payload)
          break
        case 'Terminated':
          ended = true
          unlisten?.()
          this.fire('close', payload.payload)
          break
      }
    })
    try {
      const pid = await invoke<number>('plugin:shell|spawn', {
        program: this.program,
        args: this.args,
        options: this.options,
        eventId,
      })
      return new Child(pid)
    } catch (error) {
      if (!ended) unlisten()
      throw error
    }
  }

  /** Runs the program to its end and answers its exit status and whole output. */
  execute(): Promise<ChildProcess> {
    return invoke<ChildProcess>('plugin:shell|execute', { program: this.program, args: this.args, options: this.options })
  }
}

/** Opens an address in the user's browser; the host allows only the addresses of its scope. */
export async function open(url: string): Promise<void> {
  await invoke('plugin:shell|open', { path: url })
}
