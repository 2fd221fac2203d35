import { invoke } from './invoke'

// Key-value files in the application-data folder (for example "app-prefs.json"), kept open by the
// host, written by `save()` and whenever the application ends.

export interface StoreOptions {
  /** Values of a store whose file does not exist yet, and what `reset()` returns to. */
  defaults?: Record<string, unknown>
}

export class Store {
  private constructor(
    readonly path: string,
    private readonly rid: number,
  ) {}

  /** Opens the store file at `path` (relative to the application-data folder); one store per file. */
  static async load(path: string, options: StoreOptions = {}): Promise<Store> {
    const rid = await invoke<number>('plugin:store|load', { path, options })
    return new Store(path, rid)
  }

  /** The store already open for `path`, or null. */
  static async get(path: string): Promise<Store | null> {
    const rid = await invoke<number | null>('plugin:store|get_store', { path })
    return rid == null ? null : new Store(path, rid)
  }

  private call<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
    return invoke<T>(`plugin:store|${cmd}`, { rid: this.rid, ...args })
  }

  async get<T>(key: string): Promise<T | undefined> {
    const [value, found] = await this.call<[T, boolean]>('get', { key })
    return found ? value : undefined
  }
  async set(key: string, value: unknown): Promise<void> {
    await this.call('set', { key, value: value === undefined ? null : value })
  }
  has = (key: string) => this.call<boolean>('has', { key })
  /** True when the key was there. */
  delete = (key: string) => this.call<boolean>('delete', { key })
  keys = () => this.call<string[]>('keys')
  values = <T = unknown>() => this.call<T[]>('values')
  entries = <T = unknown>() => this.call<[string, T][]>('entries')
  length = () => this.call<number>('length')
  clear = () => this.call<void>('clear')
  reset = () => this.call<void>('reset')
  /** Reads the file again, dropping changes that were not saved. */
  reload = () => this.call<void>('reload')
  save = () => this.call<void>('save')
}
