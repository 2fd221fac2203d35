/**
 * The items a text animates in: the whole text, one per code point ("letter"), or words with
 * each white-space character as an item of its own (any other granularity).
 */
export function splitTextItems(text: string, granularity: string): string[] {
  if (granularity === 'whole') return [text]
  if (granularity === 'letter') return Array.from(text)
  const items: string[] = []
  let word = ''
  for (const ch of text) {
    if (/\s/u.test(ch)) {
      if (word) items.push(word)
      word = ''
      items.push(ch)
    } else word += ch
  }
  if (word) items.push(word)
  return items
}
