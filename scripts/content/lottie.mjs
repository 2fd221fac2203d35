// Writes the built-in Lottie animations to public/lottie/<id>.json.
import { mkdirSync, writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { LOTTIES } from './lottie/animations.mjs'

const out = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'public', 'lottie')
mkdirSync(out, { recursive: true })
for (const [id, build] of Object.entries(LOTTIES)) writeFileSync(join(out, `${id}.json`), JSON.stringify(build()))
console.log(`wrote ${Object.keys(LOTTIES).length} animations to ${out}`)
