import { expect, it } from 'vitest'
import type { Block } from '@/model/records'
import { filterBlocks } from './blockCatalog'

it('finds blocks by name, tagline or category id', () => {
  const block = (id: string, category: string, tagline = '') => ({ id, name: id, category, tagline }) as Block
  const blocks = [block('Big number', 'stats'), block('Hello', 'title', 'Stats-free'), block('Wipe', 'transition')]
  expect(filterBlocks(blocks, 'all', ' STATS ').map((b) => b.id)).toEqual(['Big number', 'Hello'])
  expect(filterBlocks(blocks, 'title', '').map((b) => b.id)).toEqual(['Hello'])
  expect(filterBlocks(blocks, 'all', 'wip').map((b) => b.id)).toEqual(['Wipe'])
})
