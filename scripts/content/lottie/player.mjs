// Plays a Lottie animation in a Chromium page with lottie-web and captures chosen frames as PNG.
import { readFileSync } from 'node:fs'
import { createRequire } from 'node:module'

const require = createRequire(import.meta.url)
const lottieSource = () => readFileSync(require.resolve('lottie-web/build/player/lottie.min.js'), 'utf8')

export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
]

/** Loads `data` into the page at `scale` of its canvas size; resolves once lottie-web has built it. */
export async function loadAnimation(page, data, scale = 1) {
  const w = Math.round(data.w * scale), h = Math.round(data.h * scale)
  await page.setViewportSize({ width: w, height: h })
  await page.setContent(`<!doctype html><html><body style="margin:0;background:#202028"><div id="stage" style="width:${w}px;height:${h}px"></div></body></html>`)
  await page.addScriptTag({ content: lottieSource() })
  return page.evaluate((anim) => new Promise((done, fail) => {
    const player = window.lottie.loadAnimation({
      container: document.getElementById('stage'), renderer: 'svg', loop: false, autoplay: false, animationData: anim,
    })
    window.player = player
    player.addEventListener('DOMLoaded', () => done({ totalFrames: player.totalFrames, frameRate: player.frameRate }))
    player.addEventListener('data_failed', () => fail(new Error('data failed')))
    setTimeout(() => fail(new Error('lottie-web did not load the animation')), 10000)
  }), data)
}

/** Shows frame `frame` (a number of frames from the start) and returns a PNG of the stage. */
export async function captureFrame(page, frame) {
  await page.evaluate((f) => window.player.goToAndStop(f, true), frame)
  return page.locator('#stage').screenshot({ type: 'png' })
}
