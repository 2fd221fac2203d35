// Saves frames at 0 %, 25 %, 50 %, 75 % and 100 % of every built-in Lottie animation as PNG files
// (for looking at them), into the folder given as the first argument.
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { chromium } from 'playwright-core'
import { CHROMIUM_ARGS, captureFrame, loadAnimation } from './lottie/player.mjs'

const outDir = process.argv[2] ?? 'lottie-frames'
const src = new URL('../../public/lottie/', import.meta.url).pathname
mkdirSync(outDir, { recursive: true })
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS })
const page = await browser.newPage()
for (const file of readdirSync(src).filter((f) => f.endsWith('.json')).sort()) {
  const data = JSON.parse(readFileSync(join(src, file), 'utf8'))
  const scale = Math.min(1, 240 / Math.max(data.w, data.h))
  const { totalFrames } = await loadAnimation(page, data, scale)
  for (const pct of [0, 25, 50, 75, 100]) {
    const frame = Math.min(totalFrames - 1, Math.round((pct / 100) * totalFrames))
    writeFileSync(join(outDir, `${file.replace('.json', '')}-${pct}.png`), await captureFrame(page, frame))
  }
}
await browser.close()
console.log(outDir)
