import type { Block } from '@/model/records'

export interface BlockCategory {
  id: string
  name: string
  hint: string
}

export const BLOCK_CATEGORIES: readonly BlockCategory[] = [
  { id: 'title', name: 'Titles', hint: 'Headlines, sublines, lower-thirds.' },
  { id: 'reveal', name: 'Reveals', hint: 'Text that builds on entrance.' },
  { id: 'logo', name: 'Logo', hint: 'Stings, wordmarks, badges.' },
  { id: 'ui', name: 'UI & chat', hint: 'Typing, bubbles, toasts, buttons.' },
  { id: 'stats', name: 'Stats', hint: 'Counters, pills, streak lists.' },
  { id: 'cta', name: 'Call to action', hint: 'End cards, buttons, prompts.' },
  { id: 'accent', name: 'Accents', hint: 'Underlines, highlights, tags.' },
  { id: 'transition', name: 'Transitions', hint: 'Flashes and wipes.' },
]

/** `category` "all" shows every category; the search also matches the category id. */
export function filterBlocks(blocks: readonly Block[], category: string, search: string): Block[] {
  const needle = search.trim().toLowerCase()
  return blocks.filter((b) => {
    if (category !== 'all' && b.category !== category) return false
    if (!needle) return true
    return b.name.toLowerCase().includes(needle) || (b.tagline ?? '').toLowerCase().includes(needle) || (b.category ?? '').includes(needle)
  })
}
