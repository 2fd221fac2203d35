import { readdir, rm } from 'node:fs/promises'
import { join } from 'node:path'
import { vi } from 'vitest'
import { devhostBinary, devhostBuilt, spawnDevhost, type RunningDevhost } from './devhost'
import { platformStorageFs } from '../platformFs'
import type { StorageFs } from '../storageFs'
import { MemoryFs } from './memoryFs'
import { scratchDir } from './scratchDir'

export interface StorageBackend {
  name: string
  /** Whether asset URLs can be fetched (the asset protocol is served). */
  servesFiles: boolean
  /** A storage file system over an empty data folder. */
  fresh(): Promise<StorageFs>
  close(): Promise<void>
}

const memory: StorageBackend = { name: 'memory', servesFiles: false, fresh: async () => new MemoryFs(), close: async () => {} }

/**
 * The real fs and path plugins, served by the test host over loopback: the storage runs as in
 * a page of the test host, and every test starts with an empty data folder.
 */
function devhost(): StorageBackend {
  let host: RunningDevhost | undefined
  let dataDir = ''
  return {
    name: 'the test host',
    servesFiles: true,
    async fresh() {
      if (!host) {
        dataDir = await scratchDir('vellorand-storage-')
        host = await spawnDevhost(dataDir)
        vi.stubGlobal('window', { location: new URL('/projects', host.url) })
      }
      for (const entry of await readdir(dataDir)) await rm(join(dataDir, entry), { recursive: true, force: true })
      return platformStorageFs
    },
    async close() {
      vi.unstubAllGlobals()
      await host?.stop()
      host = undefined
      if (dataDir) await rm(dataDir, { recursive: true, force: true })
    },
  }
}

/** The file systems the storage tests run on: the test host when it is built, and memory. */
export function storageBackends(): StorageBackend[] {
  if (devhostBuilt()) return [devhost(), memory]
  console.warn(`storage tests run in memory only: no test host at ${devhostBinary}`)
  return [memory]
}

