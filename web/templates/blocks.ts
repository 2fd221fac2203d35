import type { Block } from '@/model/records'
import { CORE_BLOCKS } from './coreBlocks'
import { STYLED_BLOCKS } from './styledBlocks'

/** Merges by id: a later block with an id already listed replaces the earlier one in its place. */
function mergeById(...lists: (readonly Block[])[]): Block[] {
  const byId = new Map<string, Block>()
  for (const list of lists) for (const block of list) byId.set(block.id, block)
  return [...byId.values()]
}

/** Every built-in block: the first table, then the styled families. */
export const BUILT_IN_BLOCKS: readonly Block[] = mergeById(CORE_BLOCKS, STYLED_BLOCKS)

export function findBlock(id: string): Block | undefined {
  return BUILT_IN_BLOCKS.find((b) => b.id === id)
}
