import { TMP_SUFFIX } from './paths'
import { serialized } from './serial'
import { storageFs } from './storageFs'

/** The text form of every JSON file: two-space indentation, no trailing newline. */
export const jsonText = (value: unknown) => JSON.stringify(value, null, 2)

/**
 * Writes `path` so that it always holds either its old or its new content: the content goes
 * to `<path>.tmp`, which is then renamed over the target (an atomic replace). Writes of one
 * path run one after another since they share the temporary name.
 */
export function writeTextAtomic(path: string, text: string, ensureDir?: string): Promise<void> {
  return serialized(`path:${path}`, async () => {
    const fs = storageFs()
    if (ensureDir) await fs.mkdir(ensureDir)
    await fs.writeTextFile(path + TMP_SUFFIX, text)
    await fs.rename(path + TMP_SUFFIX, path)
  })
}

/** Writes a JSON document atomically, creating `ensureDir` first when given. */
export const writeJsonAtomic = (path: string, value: unknown, ensureDir?: string) =>
  writeTextAtomic(path, jsonText(value), ensureDir)

export function writeBytesAtomic(path: string, bytes: Uint8Array): Promise<void> {
  return serialized(`path:${path}`, async () => {
    const fs = storageFs()
    await fs.writeFile(path + TMP_SUFFIX, bytes)
    await fs.rename(path + TMP_SUFFIX, path)
  })
}

/** Bytes handed over per write when a blob is stored in pieces. */
export const BLOB_CHUNK_BYTES = 8 * 1024 * 1024

/**
 * Writes a blob atomically in pieces, so a large file never sits whole in page memory. A write
 * cut short removes its temporary file. `onProgress` hears the bytes written so far.
 */
export function writeBlobAtomic(path: string, blob: Blob, onProgress?: (written: number, total: number) => void): Promise<void> {
  return serialized(`path:${path}`, async () => {
    const fs = storageFs()
    const tmp = path + TMP_SUFFIX
    try {
      const writer = await fs.openWriter(tmp)
      try {
        for (let at = 0; at < blob.size; at += BLOB_CHUNK_BYTES) {
          await writer.write(new Uint8Array(await blob.slice(at, at + BLOB_CHUNK_BYTES).arrayBuffer()))
          onProgress?.(Math.min(blob.size, at + BLOB_CHUNK_BYTES), blob.size)
        }
      } finally {
        await writer.close()
      }
      await fs.rename(tmp, path)
    } catch (error) {
      if (await fs.exists(tmp).catch(() => false)) await fs.remove(tmp).catch(() => {})
      throw error
    }
  })
}

/** Copies a file into place the same way: to the temporary name, then renamed over the target. */
export function copyFileAtomic(from: string, to: string): Promise<void> {
  return serialized(`path:${to}`, async () => {
    const fs = storageFs()
    await fs.copyFile(from, to + TMP_SUFFIX)
    await fs.rename(to + TMP_SUFFIX, to)
  })
}

/** Removes a file when it exists, after any write of it in progress. */
export function removeIfExists(path: string): Promise<void> {
  return serialized(`path:${path}`, async () => {
    const fs = storageFs()
    if (await fs.exists(path)) await fs.remove(path)
  })
}

/**
 * Reads a JSON document; undefined when it is missing. A complete temporary file left
 * without its target (an interrupted first write, or a write by an older version that
 * removed the target before renaming) is moved into place and read. A temporary file that
 * does not parse is an unfinished write and counts as missing.
 * `readFirst` suits a document that is nearly always there (a project's): it is read straight
 * away, one host call instead of two, and only a failed read goes on to the checks below, which
 * tell a missing file from an unreadable one.
 */
export async function readJsonRecovering(path: string, { readFirst = false } = {}): Promise<unknown> {
  const fs = storageFs()
  if (readFirst) {
    try {
      return JSON.parse(await fs.readTextFile(path))
    } catch {
      // missing, being recovered or unreadable: the checks below tell which
    }
  }
  if (await fs.exists(path)) return JSON.parse(await fs.readTextFile(path))
  if (!(await fs.exists(path + TMP_SUFFIX))) return undefined
  return serialized(`path:${path}`, async () => {
    if (await fs.exists(path)) return JSON.parse(await fs.readTextFile(path))
    if (!(await fs.exists(path + TMP_SUFFIX))) return undefined
    let value: unknown
    try {
      value = JSON.parse(await fs.readTextFile(path + TMP_SUFFIX))
    } catch {
      return undefined
    }
    await fs.rename(path + TMP_SUFFIX, path)
    return value
  })
}
