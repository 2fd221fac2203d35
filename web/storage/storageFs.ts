/**
 * The file operations the storage needs, every path relative to the application-data folder.
 * The page uses the host's fs and path plugins (`platformStorageFs`); tests may install
 * another implementation with `setStorageFs`.
 */
export interface DirEntry {
  name: string
  isDirectory: boolean
}

export interface StorageFs {
  exists(path: string): Promise<boolean>
  /** Creates the folder and its parents; an existing folder is fine. */
  mkdir(path: string): Promise<void>
  readDir(path: string): Promise<DirEntry[]>
  readTextFile(path: string): Promise<string>
  readFile(path: string): Promise<Uint8Array>
  writeTextFile(path: string, text: string): Promise<void>
  writeFile(path: string, bytes: Uint8Array): Promise<void>
  /** Removes a file, or a folder with everything in it. */
  remove(path: string): Promise<void>
  /** Moves `from` onto `to`, replacing `to` when it exists. */
  rename(from: string, to: string): Promise<void>
  copyFile(from: string, to: string): Promise<void>
  /** Absolute path of a relative one. */
  absolutePath(path: string): Promise<string>
  /** URL under which the web view loads an absolute path (the asset protocol). */
  fileUrl(absolutePath: string): string
}

let current: StorageFs | undefined
let fallback: (() => StorageFs) | undefined

export function setStorageFs(fs: StorageFs | undefined): void {
  current = fs
}

/** Registers the default implementation, used when none was installed. */
export function setDefaultStorageFs(factory: () => StorageFs): void {
  fallback = factory
}

export function storageFs(): StorageFs {
  if (!current) {
    if (!fallback) throw new Error('storage file system is not available')
    current = fallback()
  }
  return current
}
