// Every built-in Lottie file plays in lottie-web for its whole length and visibly moves.
import { readFileSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { captureFrame, loadAnimation } from '../../scripts/content/lottie/player.mjs'
import { launchBrowser, repoRoot, type BrowserSession } from '../harness'

const dir = join(repoRoot, 'public', 'lottie')
const ids = readdirSync(dir).filter((f) => f.endsWith('.json')).map((f) => f.slice(0, -5)).sort()

describe('built-in Lottie animations in lottie-web', () => {
  let session: BrowserSession
  let page: Page
  const errors: string[] = []

  beforeAll(async () => {
    session = await launchBrowser()
    page = await session.browser.newPage()
    page.on('pageerror', (e) => errors.push(e.message))
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()))
  })
  afterAll(async () => session?.close())

  it.each(ids)('%s: the first, middle and last frames all differ', async (id) => {
    const data = JSON.parse(readFileSync(join(dir, `${id}.json`), 'utf8'))
    const scale = Math.min(1, 256 / Math.max(data.w, data.h))
    const loaded = await loadAnimation(page, data, scale)
    expect(loaded).toEqual({ totalFrames: data.op, frameRate: data.fr })
    const last = data.op - 1
    const frames = [0, Math.round(data.op / 2), last]
    const shots: Buffer[] = []
    for (const f of frames) shots.push(await captureFrame(page, f))
    expect(await page.evaluate(() => (window as unknown as { player: { currentFrame: number } }).player.currentFrame)).toBe(last)
    expect(shots[0].equals(shots[1])).toBe(false)
    expect(shots[1].equals(shots[2])).toBe(false)
    expect(shots[0].equals(shots[2])).toBe(false)
    expect(errors).toEqual([])
  })
})
