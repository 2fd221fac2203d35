import type { StorageFs } from '../storageFs'
import { MemoryFs } from './memoryFs'

export interface StorageBackend {
  name: string
  /** A storage file system over an empty data folder. */
  fresh(): Promise<StorageFs>
  close(): Promise<void>
}

/** The file systems the storage tests run on. */
export function storageBackends(): StorageBackend[] {
  return [{ name: 'memory', fresh: async () => new MemoryFs(), close: async () => {} }]
}
