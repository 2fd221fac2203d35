import { readJsonRecovering, removeIfExists, writeJsonAtomic } from './atomic'
import { assertSafeId, isSafeId } from './ids'
import { BLOCKS_DIR, blockFile } from './paths'
import type { Block } from '@/model/records'
import { storageFs } from './storageFs'

/** The user's saved blocks, newest first; a block's id is its file name. */
export async function listUserBlocks(): Promise<Block[]> {
  const fs = storageFs()
  await fs.mkdir(BLOCKS_DIR)
  const entries = (await fs.readDir(BLOCKS_DIR)).filter((e) => !e.isDirectory && e.name.endsWith('.json'))
  const blocks = await Promise.all(
    entries.map(async ({ name }) => {
      try {
        const id = name.slice(0, -'.json'.length)
        if (!isSafeId(id)) throw new Error('unusable file name')
        const block = (await readJsonRecovering(blockFile(id))) as Block | undefined
        if (!block || typeof block !== 'object') throw new Error('not a block')
        return { ...block, id, tier: 'user' } as Block
      } catch (error) {
        console.warn(`failed to read block ${name}`, error)
        return undefined
      }
    }),
  )
  return blocks.filter((b): b is Block => b !== undefined).sort((a, b) => b.updatedAt - a.updatedAt)
}

export async function saveUserBlock(block: Block): Promise<void> {
  assertSafeId(block.id, 'block')
  await writeJsonAtomic(blockFile(block.id), { ...block, tier: 'user', updatedAt: Date.now() }, BLOCKS_DIR)
}

export async function deleteUserBlock(blockId: string): Promise<void> {
  assertSafeId(blockId, 'block')
  await removeIfExists(blockFile(blockId))
}
