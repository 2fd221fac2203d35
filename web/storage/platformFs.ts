import * as fs from '@/platform/fs'
import { resolveDirectory } from '@/platform/path'
import { assetBase } from '@/platform/runtime'
import type { DirEntry, StorageFs } from './storageFs'

// The storage's file operations through the host's fs and path plugins, every path relative to
// the application-data folder.

const baseDir = 'AppData' as const

/** Host failures arrive as texts; storage callers get Error objects carrying that text. */
async function call<T>(run: () => Promise<T>): Promise<T> {
  try {
    return await run()
  } catch (error) {
    throw error instanceof Error ? error : new Error(String(error))
  }
}

/** The asset-protocol URL of an absolute path: the app's media server, or the test host's /asset route. */
function fileUrl(absolutePath: string): string {
  return assetBase() + encodeURIComponent(absolutePath)
}

export const platformStorageFs: StorageFs = {
  exists: (path) => call(() => fs.exists(path, { baseDir })),
  mkdir: (path) => call(() => fs.mkdir(path, { baseDir, recursive: true })),
  readDir: async (path) =>
    (await call(() => fs.readDir(path, { baseDir }))).map((e): DirEntry => ({ name: e.name, isDirectory: e.isDirectory })),
  readTextFile: (path) => call(() => fs.readTextFile(path, { baseDir })),
  readFile: (path) => call(() => fs.readFile(path, { baseDir })),
  writeTextFile: (path, text) => call(() => fs.writeTextFile(path, text, { baseDir })),
  writeFile: (path, bytes) => call(() => fs.writeFile(path, bytes, { baseDir })),
  remove: (path) => call(() => fs.remove(path, { baseDir, recursive: true })),
  rename: (from, to) => call(() => fs.rename(from, to, { oldPathBaseDir: baseDir, newPathBaseDir: baseDir })),
  copyFile: (from, to) => call(() => fs.copyFile(from, to, { fromPathBaseDir: baseDir, toPathBaseDir: baseDir })),
  openWriter: async (path) => {
    const handle = await call(() => fs.create(path, { baseDir }))
    return {
      write: async (bytes) => void (await call(() => handle.write(bytes))),
      close: () => call(() => handle.close()),
    }
  },
  absolutePath: (path) => call(() => resolveDirectory(baseDir, path)),
  fileUrl,
}
