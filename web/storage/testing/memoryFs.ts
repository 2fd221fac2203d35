import type { DirEntry, FileWriter, StorageFs } from '../storageFs'

type Op = 'exists' | 'mkdir' | 'readDir' | 'readTextFile' | 'readFile' | 'writeTextFile' | 'writeFile' | 'remove' | 'rename' | 'copyFile' | 'openWriter' | 'write'

/**
 * An in-memory file tree with the semantics of the host's fs plugin (rename replaces its
 * target, writing into a missing folder fails). `failWhen` makes chosen calls fail, to play
 * out a write that is cut short.
 */
export class MemoryFs implements StorageFs {
  files = new Map<string, Uint8Array>()
  dirs = new Set<string>([''])
  calls: { op: Op; path: string }[] = []
  failWhen: ((op: Op, path: string) => boolean) | undefined

  private check(op: Op, path: string) {
    this.calls.push({ op, path })
    if (this.failWhen?.(op, path)) throw new Error(`injected failure: ${op} ${path}`)
  }
  private parent(path: string) {
    const i = path.lastIndexOf('/')
    return i < 0 ? '' : path.slice(0, i)
  }
  private needParent(path: string) {
    if (!this.dirs.has(this.parent(path))) throw new Error(`no such folder: ${this.parent(path)}`)
  }

  text(path: string): string | undefined {
    const bytes = this.files.get(path)
    return bytes && new TextDecoder().decode(bytes)
  }
  list(prefix: string): string[] {
    return [...this.files.keys()].filter((p) => p.startsWith(prefix)).sort()
  }

  async exists(path: string) {
    this.check('exists', path)
    return this.files.has(path) || this.dirs.has(path)
  }
  async mkdir(path: string) {
    this.check('mkdir', path)
    const parts = path.split('/')
    for (let i = 1; i <= parts.length; i++) this.dirs.add(parts.slice(0, i).join('/'))
  }
  async readDir(path: string): Promise<DirEntry[]> {
    this.check('readDir', path)
    if (!this.dirs.has(path)) throw new Error(`no such folder: ${path}`)
    const entries: DirEntry[] = []
    for (const d of this.dirs) if (d && this.parent(d) === path) entries.push({ name: d.slice(path.length + 1), isDirectory: true })
    for (const f of this.files.keys()) if (this.parent(f) === path) entries.push({ name: f.slice(path.length + 1), isDirectory: false })
    return entries.sort((a, b) => a.name.localeCompare(b.name))
  }
  async readTextFile(path: string) {
    this.check('readTextFile', path)
    const bytes = this.files.get(path)
    if (!bytes) throw new Error(`no such file: ${path}`)
    return new TextDecoder().decode(bytes)
  }
  async readFile(path: string) {
    this.check('readFile', path)
    const bytes = this.files.get(path)
    if (!bytes) throw new Error(`no such file: ${path}`)
    return bytes.slice()
  }
  async writeTextFile(path: string, text: string) {
    this.check('writeTextFile', path)
    this.needParent(path)
    this.files.set(path, new TextEncoder().encode(text))
  }
  async writeFile(path: string, bytes: Uint8Array) {
    this.check('writeFile', path)
    this.needParent(path)
    this.files.set(path, bytes.slice())
  }
  async remove(path: string) {
    this.check('remove', path)
    if (this.files.delete(path)) return
    if (!this.dirs.has(path)) throw new Error(`no such file: ${path}`)
    for (const f of [...this.files.keys()]) if (f.startsWith(path + '/')) this.files.delete(f)
    for (const d of [...this.dirs]) if (d === path || d.startsWith(path + '/')) this.dirs.delete(d)
  }
  async rename(from: string, to: string) {
    this.check('rename', to)
    const bytes = this.files.get(from)
    if (!bytes) throw new Error(`no such file: ${from}`)
    this.needParent(to)
    this.files.delete(from)
    this.files.set(to, bytes)
  }
  async copyFile(from: string, to: string) {
    this.check('copyFile', to)
    const bytes = this.files.get(from)
    if (!bytes) throw new Error(`no such file: ${from}`)
    this.needParent(to)
    this.files.set(to, bytes.slice())
  }
  async openWriter(path: string): Promise<FileWriter> {
    this.check('openWriter', path)
    this.needParent(path)
    this.files.set(path, new Uint8Array())
    const parts: Uint8Array[] = []
    return {
      write: async (bytes) => {
        this.check('write', path)
        parts.push(bytes.slice())
      },
      // the pieces are joined once, at the end, as a real file would hold them
      close: async () => {
        const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0))
        let at = 0
        for (const p of parts) {
          all.set(p, at)
          at += p.length
        }
        this.files.set(path, all)
      },
    }
  }
  async absolutePath(path: string) {
    return `/data/${path}`
  }
  fileUrl(absolutePath: string) {
    return `asset://localhost/${encodeURIComponent(absolutePath)}`
  }
}
