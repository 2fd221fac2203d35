import { listen } from './events'
import { MAX_BYTES_BODY, bytesBodySize, invoke, invokeBytes, type BytesBody } from './invoke'

// Files on disk through the host's fs plugin. Paths are absolute, or relative to `baseDir`; the host
// refuses anything outside its file scope. Contents travel as raw bytes.

export type BaseDirectory = 'AppData' | 'AppLocalData' | 'AppCache' | 'Temp' | 'Resource' | 'Home' | 'Desktop' | 'Download'

export interface FsOptions {
  baseDir?: BaseDirectory
}
export interface WriteFileOptions extends FsOptions {
  /** Add to the end of the file instead of replacing it. */
  append?: boolean
  /** Create the file when missing (default true). */
  create?: boolean
  /** Fail when the file exists already. */
  createNew?: boolean
  /** Permission bits of a created file. */
  mode?: number
}
export interface MkdirOptions extends FsOptions {
  recursive?: boolean
  mode?: number
}
export interface RemoveOptions extends FsOptions {
  recursive?: boolean
}
export interface DirEntry {
  name: string
  isDirectory: boolean
  isFile: boolean
  isSymlink: boolean
}
export interface FileInfo {
  isFile: boolean
  isDirectory: boolean
  isSymlink: boolean
  size: number
  mtime: Date | null
  atime: Date | null
  birthtime: Date | null
  readonly: boolean
  mode: number
}

interface RawFileInfo extends Omit<FileInfo, 'mtime' | 'atime' | 'birthtime'> {
  mtime: number | null
  atime: number | null
  birthtime: number | null
}

const date = (ms: number | null) => (ms == null ? null : new Date(ms))

export function readFile(path: string, options: FsOptions = {}): Promise<Uint8Array> {
  return invoke<Uint8Array>('plugin:fs|read_file', { path, options })
}

export async function readTextFile(path: string, options: FsOptions = {}): Promise<string> {
  const bytes = await invoke<Uint8Array>('plugin:fs|read_text_file', { path, options })
  return new TextDecoder().decode(bytes)
}

/** Pieces in which contents larger than one call may carry are written through a file handle. */
const WRITE_PIECE_BYTES = 16 * 1024 * 1024

export async function writeFile(path: string, data: BytesBody, options: WriteFileOptions = {}): Promise<void> {
  if (bytesBodySize(data) > MAX_BYTES_BODY) return writeFileInPieces(path, data, options, WRITE_PIECE_BYTES)
  await invokeBytes('plugin:fs|write_file', data, { path, options })
}

/** Writes `data` through a file handle, `pieceBytes` per call. */
export async function writeFileInPieces(path: string, data: BytesBody, options: WriteFileOptions, pieceBytes: number): Promise<void> {
  const size = bytesBodySize(data)
  const { append = false, create: creating = true, createNew = false, mode, baseDir } = options
  const file = await open(path, { write: true, append, truncate: !append, create: creating, createNew, mode, baseDir })
  try {
    for (let start = 0; start < size; start += pieceBytes) {
      const end = Math.min(size, start + pieceBytes)
      await file.write(data instanceof Uint8Array ? data.subarray(start, end) : data.slice(start, end))
    }
  } finally {
    await file.close()
  }
}

export async function writeTextFile(path: string, text: string, options: WriteFileOptions = {}): Promise<void> {
  await invokeBytes('plugin:fs|write_text_file', new TextEncoder().encode(text), { path, options })
}

export function exists(path: string, options: FsOptions = {}): Promise<boolean> {
  return invoke<boolean>('plugin:fs|exists', { path, options })
}

export async function mkdir(path: string, options: MkdirOptions = {}): Promise<void> {
  await invoke('plugin:fs|mkdir', { path, options })
}

export async function remove(path: string, options: RemoveOptions = {}): Promise<void> {
  await invoke('plugin:fs|remove', { path, options })
}

export async function rename(
  oldPath: string,
  newPath: string,
  options: { oldPathBaseDir?: BaseDirectory; newPathBaseDir?: BaseDirectory } = {},
): Promise<void> {
  await invoke('plugin:fs|rename', { oldPath, newPath, options })
}

export async function copyFile(
  fromPath: string,
  toPath: string,
  options: { fromPathBaseDir?: BaseDirectory; toPathBaseDir?: BaseDirectory } = {},
): Promise<void> {
  await invoke('plugin:fs|copy_file', { fromPath, toPath, options })
}

export function readDir(path: string, options: FsOptions = {}): Promise<DirEntry[]> {
  return invoke<DirEntry[]>('plugin:fs|read_dir', { path, options })
}

async function info(cmd: string, path: string, options: FsOptions): Promise<FileInfo> {
  const raw = await invoke<RawFileInfo>(cmd, { path, options })
  return { ...raw, mtime: date(raw.mtime), atime: date(raw.atime), birthtime: date(raw.birthtime) }
}

/** Metadata of a file or folder, symlinks followed. */
export function stat(path: string, options: FsOptions = {}): Promise<FileInfo> {
  return info('plugin:fs|stat', path, options)
}

/** Metadata of the path itself, a symlink not followed. */
export function lstat(path: string, options: FsOptions = {}): Promise<FileInfo> {
  return info('plugin:fs|lstat', path, options)
}

/** Size in bytes; for a folder, the sum of the files below it. */
export function size(path: string, options: FsOptions = {}): Promise<number> {
  return invoke<number>('plugin:fs|size', { path, options })
}

export async function truncate(path: string, len = 0, options: FsOptions = {}): Promise<void> {
  await invoke('plugin:fs|truncate', { path, len, options })
}

// --- Open files, line readers and watchers: host resources held by number until closed ---

export interface OpenOptions extends FsOptions {
  read?: boolean
  write?: boolean
  append?: boolean
  truncate?: boolean
  create?: boolean
  createNew?: boolean
  mode?: number
}

export enum SeekMode {
  Start = 0,
  Current = 1,
  End = 2,
}

export class FileHandle {
  constructor(readonly rid: number) {}
  /** Up to `length` bytes from the current position; empty at the end of the file. */
  read(length: number): Promise<Uint8Array> {
    return invoke<Uint8Array>('plugin:fs|read', { rid: this.rid, len: length })
  }
  /** Writes all of `data`; answers the number of bytes written. */
  write(data: BytesBody): Promise<number> {
    return invokeBytes<number>('plugin:fs|write', data, { rid: this.rid })
  }
  /** Moves the position; answers the new position from the start. */
  seek(offset: number, whence: SeekMode): Promise<number> {
    return invoke<number>('plugin:fs|seek', { rid: this.rid, offset, whence })
  }
  async stat(): Promise<FileInfo> {
    const raw = await invoke<RawFileInfo>('plugin:fs|fstat', { rid: this.rid })
    return { ...raw, mtime: date(raw.mtime), atime: date(raw.atime), birthtime: date(raw.birthtime) }
  }
  async truncate(length = 0): Promise<void> {
    await invoke('plugin:fs|ftruncate', { rid: this.rid, len: length })
  }
  async close(): Promise<void> {
    await invoke('plugin:resources|close', { rid: this.rid })
  }
}

/** Opens a file; reading only unless the options say otherwise. */
export async function open(path: string, options: OpenOptions = {}): Promise<FileHandle> {
  return new FileHandle(await invoke<number>('plugin:fs|open', { path, options }))
}

/** Creates (or empties) a file and opens it for reading and writing. */
export async function create(path: string, options: FsOptions = {}): Promise<FileHandle> {
  return new FileHandle(await invoke<number>('plugin:fs|create', { path, options }))
}

/** The lines of a text file without their line ends, read one at a time. */
export async function readTextFileLines(path: string, options: FsOptions = {}): Promise<AsyncIterableIterator<string>> {
  const rid = await invoke<number>('plugin:fs|read_text_file_lines', { path, options })
  let done = false
  const iterator: AsyncIterableIterator<string> = {
    async next() {
      if (done) return { done: true, value: undefined }
      const line = await invoke<string | null>('plugin:fs|read_text_file_lines_next', { rid })
      if (line === null) done = true
      return line === null ? { done: true, value: undefined } : { done: false, value: line }
    },
    async return() {
      if (!done) {
        done = true
        await invoke('plugin:resources|close', { rid }).catch(() => {})
      }
      return { done: true, value: undefined }
    },
    [Symbol.asyncIterator]() {
      return iterator
    },
  }
  return iterator
}

export interface WatchEvent {
  /** "any" for a batch collected over `delayMs`. */
  type: 'create' | 'modify' | 'remove' | 'rename' | 'any'
  paths: string[]
}
export interface WatchOptions extends FsOptions {
  recursive?: boolean
  /** Collect changes until none came for this long, then report them as one batch. */
  delayMs?: number
}

let watchCount = 0

/** Calls `onChange` for changes under `paths` until the returned function is called. */
export async function watch(
  paths: string | string[],
  onChange: (event: WatchEvent) => void,
  options: WatchOptions = {},
): Promise<() => Promise<void>> {
  const eventId = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}-${watchCount++}`
  const unlisten = await listen<WatchEvent>(`fs:watch:${eventId}`, (e) => onChange(e.payload))
  let rid: number
  try {
    rid = await invoke<number>('plugin:fs|watch', { paths: Array.isArray(paths) ? paths : [paths], options, eventId })
  } catch (error) {
    unlisten()
    throw error
  }
  return async () => {
    unlisten()
    await invoke('plugin:fs|unwatch', { rid })
  }
}
