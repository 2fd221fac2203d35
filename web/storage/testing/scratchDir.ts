import { existsSync } from 'node:fs'
import { mkdtemp } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

// The host flushes every save to disk. Tests check what the host writes, not whether the machine
// keeps it, so their data folders live in memory where the system offers it: on a busy machine a
// flush to disk can take most of a second, and a test of many saves would then run for minutes.
const root = existsSync('/dev/shm') ? '/dev/shm' : tmpdir()

/** A new empty folder for a test's data, in memory where possible. */
export function scratchDir(prefix: string): Promise<string> {
  return mkdtemp(join(root, prefix))
}
