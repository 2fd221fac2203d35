import { invoke, invokeBytes, type BytesBody } from './invoke'

// Files on disk through the host's fs plugin. Paths are absolute, or relative to `baseDir`; the host
// refuses anything outside its file scope. Contents travel as raw bytes.

export type BaseDirectory = 'AppData' | 'AppLocalData' | 'Temp' | 'Resource' | 'Home' | 'Desktop' | 'Download'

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

export async function writeFile(path: string, data: BytesBody, options: WriteFileOptions = {}): Promise<void> {
  await invokeBytes('plugin:fs|write_file', data, { path, options })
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
