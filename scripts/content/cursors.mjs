// Writes the synthetic cursor shapes to public/cursors/<preset>.svg.
// Each shape is filled with currentColor (the cursor style's colour) and outlined in black.
import { mkdirSync, writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'

export const CURSOR_SHAPES = {
  'macos-arrow': { path: 'M5 3 L5 24 L11 19 L14.5 27 L18 25.5 L14.5 17.5 L23 17.5 Z', outline: 1.4 },
  'macos-pointer': {
    path: 'M13 3 v13 l-3 -2 l-2 2 l6 9 a3 3 0 0 0 3 2 h3 a5 5 0 0 0 5 -5 v-6 a1.5 1.5 0 0 0 -3 0 v-1 a1.5 1.5 0 0 0 -3 0 v-1 a1.5 1.5 0 0 0 -3 0 V3 a1.5 1.5 0 0 0 -3 0 z',
    outline: 1.4,
  },
  'system-arrow': { path: 'M6 4 L26 16 L17 18 L22 28 L18 30 L13 20 L6 26 Z', outline: 1.2 },
  'system-pointer': {
    path: 'M14 4 v14 l-4 -3 l-2 2 l6 9 v0 a4 4 0 0 0 4 2 h2 a6 6 0 0 0 6 -6 v-7 a2 2 0 0 0 -4 0 v-1 a2 2 0 0 0 -4 0 v-1 a2 2 0 0 0 -4 0 V4 a2 2 0 0 0 -4 0 z',
    outline: 1.2,
  },
  'win-arrow': { path: 'M4 2 L4 26 L10 20 L14 28 L18 26 L14 18 L22 18 Z', outline: 1.4 },
}

const open = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" fill="none">'

export function cursorSvg(preset) {
  const shape = CURSOR_SHAPES[preset]
  if (shape) {
    return `${open}\n  <path d="${shape.path}" fill="currentColor" stroke="#000" stroke-width="${shape.outline}" stroke-linejoin="round"/>\n</svg>\n`
  }
  if (preset === 'dot') {
    return `${open}\n  <circle cx="16" cy="16" r="6" fill="currentColor" stroke="#000" stroke-opacity="0.5" stroke-width="1.4" stroke-linejoin="round"/>\n</svg>\n`
  }
  if (preset === 'ring') {
    return (
      `${open}\n  <circle cx="16" cy="16" r="9" fill="none" stroke="currentColor" stroke-width="3"/>\n` +
      `  <circle cx="16" cy="16" r="9" fill="none" stroke="#000" stroke-opacity="0.6" stroke-width="0.8"/>\n</svg>\n`
    )
  }
  throw new Error(`unknown cursor preset ${preset}`)
}

export const CURSOR_PRESETS = [...Object.keys(CURSOR_SHAPES), 'dot', 'ring']

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const out = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'public', 'cursors')
  mkdirSync(out, { recursive: true })
  for (const preset of CURSOR_PRESETS) writeFileSync(join(out, `${preset}.svg`), cursorSvg(preset))
  console.log(`wrote ${CURSOR_PRESETS.length} cursors to ${out}`)
}
