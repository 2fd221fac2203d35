import { platformStorageFs } from './platformFs'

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
  /** Creates (or empties) a file and opens it for writing in pieces; `close` must follow. */
  openWriter(path: string): Promise<FileWriter>
  /** Absolute path of a relative one. */
  absolutePath(path: string): Promise<string>
  /** URL under which the web view loads an absolute path (the asset protocol). */
  fileUrl(absolutePath: string): string
}

export interface FileWriter {
  write(bytes: Uint8Array): Promise<void>
  close(): Promise<void>
}

let current: StorageFs = platformStorageFs

/** Installs another implementation (tests); undefined restores the host's. */
export function setStorageFs(fs: StorageFs | undefined): void {
  current = fs ?? platformStorageFs
}

export const storageFs = (): StorageFs => current
