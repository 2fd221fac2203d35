// Player frames painted and dropped on the bench project at 1080 × 1920, and the time the render page takes
// from "show frame N" to painted at 1080 × 1920.
import { afterAll, beforeAll, it } from 'vitest'
import type { Browser } from 'playwright-core'
import { launchChromium } from '../../e2e/harness'
import { serveFixtures } from '../../e2e/motion/fixtureBundle'
import { startStaticServer, type StaticServer } from '../../e2e/motion/staticServer'
import { renderBundleDir } from '../../e2e/motion/stillHarness'
import { benchProject } from './benchProject'

const PLAY_MS = 5000
const RENDER_FRAMES = 60

let browser: Browser
let fixtures: StaticServer
const props = JSON.stringify({ project: benchProject(), assetUrls: {} })
const serveProps = (s: StaticServer) => s.route('/bench-props.json', (_q, r) => void r.writeHead(200, { 'content-type': 'application/json' }).end(props))

beforeAll(async () => {
  fixtures = await serveFixtures()
  serveProps(fixtures)
  browser = await launchChromium({ autoplay: true })
})
afterAll(async () => {
  await browser?.close()
  await fixtures?.close()
})

/**
 * Plays a page's player for PLAY_MS and counts the distinct frames that were painted: the frame the
 * page's last commit showed (the fixture puts it on the document) is read at every animation frame,
 * just before the browser paints, so a frame replaced before a paint is not counted.
 */
async function measurePlayer(query: string, viewport: { width: number; height: number }) {
  const page = await browser.newPage({ viewport })
  try {
    await page.goto(`${fixtures.url}/index.html?${query}`)
    await page.waitForFunction(() => (window as any).player)
    const r = await page.evaluate(async (ms) => {
      const player = (window as any).player
      const painted = new Set<string>()
      let playing = true
      const look = () => {
        if (!playing) return
        const frame = document.body.dataset.frame
        if (frame !== undefined) painted.add(frame)
        requestAnimationFrame(look)
      }
      const start = performance.now()
      player.play()
      requestAnimationFrame(look)
      await new Promise((done) => setTimeout(done, ms))
      playing = false
      player.pause()
      return { elapsed: performance.now() - start, painted: painted.size }
    }, PLAY_MS)
    const due = Math.floor((r.elapsed / 1000) * 60)
    return { fps: (r.painted / r.elapsed) * 1000, dropped: Math.max(0, due - r.painted) / due }
  } finally {
    await page.close()
  }
}

it('player on 20 layers at 60 fps, against a one-box composition: frames painted at 1080 × 1920', async () => {
  const heavy = await measurePlayer('case=composition&props=/bench-props.json', { width: 1080, height: 1920 })
  const light = await measurePlayer('case=player&fps=60', { width: 64, height: 64 })
  const pct = (x: number) => `${(x * 100).toFixed(2)} %`
  console.log(`player, 20 layers: ${heavy.fps.toFixed(1)} frames painted/s, dropped ${pct(heavy.dropped)} (goal < 1 %)`)
  console.log(`player, one box:   ${light.fps.toFixed(1)} frames painted/s, dropped ${pct(light.dropped)} (what this browser and machine allow)`)
})

it('render page: show frame N until painted, 1080 × 1920', async () => {
  const bundle = await startStaticServer(renderBundleDir)
  serveProps(bundle)
  const page = await browser.newPage({ viewport: { width: 1080, height: 1920 } })
  try {
    await page.goto(`${bundle.url}/index.html?props=bench-props.json`)
    await page.waitForFunction(() => window.vellorandRender !== undefined)
    const times = await page.evaluate(async (n) => {
      await window.vellorandRender!.ready
      const out: number[] = []
      for (let f = 0; f < n; f++) {
        const t = performance.now()
        await window.vellorandRender!.setFrame(f * 7)
        out.push(performance.now() - t)
      }
      return out
    }, RENDER_FRAMES)
    times.sort((a, b) => a - b)
    const mean = times.reduce((a, b) => a + b, 0) / times.length
    console.log(
      `render page: mean ${mean.toFixed(1)} ms, p95 ${times[Math.floor(times.length * 0.95)].toFixed(1)} ms per frame; ${(mean / (1000 / 60)).toFixed(2)}× a 60 fps frame`,
    )
  } finally {
    await page.close()
    await bundle.close()
  }
})
