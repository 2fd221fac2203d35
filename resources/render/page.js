'use strict'
// A page of a headless browser that shows the render page and hands back the picture of any frame.
const { genericFontFamilies } = require('./fonts')

/**
 * One page of `browser` showing the render page at `url`, ready for frames. Under begin-frame control
 * (`beginFrameControl`, one page to a browser) each frame is drawn once on request and its picture is
 * the one the compositor produced; otherwise the page is captured with a screenshot. `onStep` is told of
 * each step of opening the page.
 */
async function openPage(browser, url, viewport, deviceScaleFactor, beginFrameControl, onStep = () => {}) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', newWindow: true, enableBeginFrameControl: beginFrameControl })
  onStep()
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true })
  // Every step of opening the page is progress; once it is open, only drawn frames are.
  let opening = true
  const send = async (method, params) => {
    const answer = await browser.send(method, params, sessionId)
    if (opening) onStep()
    return answer
  }
  const problems = []
  const off = browser.onEvent((msg) => {
    if (msg.sessionId !== sessionId) return
    if (msg.method === 'Runtime.exceptionThrown') problems.push(msg.params.exceptionDetails?.exception?.description ?? msg.params.exceptionDetails?.text)
  })
  await send('Runtime.enable')
  await send('Page.enable')
  const fontFamilies = genericFontFamilies()
  if (fontFamilies) await send('Page.setFontFamilies', fontFamilies)
  // Every page paints as if it were the focused window, so animation frames keep coming.
  await send('Emulation.setFocusEmulationEnabled', { enabled: true })
  await send('Emulation.setDeviceMetricsOverride', { width: viewport.width, height: viewport.height, deviceScaleFactor, mobile: false })
  await send('Emulation.setDefaultBackgroundColorOverride', { color: { r: 0, g: 0, b: 0, a: 1 } })
  // Evaluating before the new document commits would run in the blank page that is being replaced.
  const loaded = new Promise((resolve) => {
    const stop = browser.onEvent((msg) => {
      if (msg.sessionId !== sessionId || msg.method !== 'Page.loadEventFired') return
      stop()
      resolve()
    })
  })
  const nav = await send('Page.navigate', { url })
  if (nav.errorText) throw new Error(`the render page did not load: ${nav.errorText}`)
  await loaded
  const evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true })
    if (r.exceptionDetails) {
      const d = r.exceptionDetails
      throw new Error(d.exception?.description?.split('\n')[0] ?? d.text ?? 'render page error')
    }
    return r.result.value
  }
  // No time limit here: the worker notices a page that makes no progress and names what it waits for.
  const meta = await evaluate(`new Promise((resolve, reject) => {
    const wait = () => (window.vellorandRender ? window.vellorandRender.ready.then(resolve, reject) : setTimeout(wait, 10))
    wait()
  })`)
  opening = false
  // A page under begin-frame control runs no frames of its own, and an image's decoding completes only
  // with a frame: until the frame is ready, frames that update nothing on the display keep it going.
  const show = async (n) => {
    const shown = evaluate(`window.vellorandRender.showFrame(${n}, Infinity)`)
    if (!beginFrameControl) return shown
    let ready = false
    shown.then(
      () => (ready = true),
      () => (ready = true),
    )
    try {
      while (!ready) await send('HeadlessExperimental.beginFrame', { noDisplayUpdates: true })
    } catch (e) {
      shown.catch(() => {})
      throw e
    }
    return shown
  }
  const encoding = (format) => (format === 'png' ? { format: 'png' } : { format: 'jpeg', quality: 92 })
  let last = null
  // With begin-frame control the page draws one frame on request and hands back that frame's
  // picture; a frame in which nothing changed hands back none, and shows what the last one did.
  const capture = async (format) => {
    if (beginFrameControl) {
      const { screenshotData } = await send('HeadlessExperimental.beginFrame', { screenshot: encoding(format) })
      if (screenshotData) last = Buffer.from(screenshotData, 'base64')
      if (!last) throw new Error('the browser produced no picture of the first frame')
      return last
    }
    const clip = { x: 0, y: 0, width: viewport.width, height: viewport.height, scale: 1 }
    const shot = await send('Page.captureScreenshot', { ...encoding(format), clip })
    return Buffer.from(shot.data, 'base64')
  }
  return {
    meta,
    problems,
    /** The frame the page shows and what it still waits for, or null when the page does not answer. */
    waitingFor: () =>
      Promise.race([evaluate('window.vellorandRender.waitingFor()'), new Promise((resolve) => setTimeout(resolve, 5000, null))]).catch(() => null),
    async frame(n, format, times) {
      const t0 = performance.now()
      await show(n)
      const t1 = performance.now()
      const image = await capture(format)
      const t2 = performance.now()
      times.add('draw', t1 - t0)
      times.add('capture', t2 - t1)
      times.add('decode', performance.now() - t2)
      times.add('bytes', image.length)
      return image
    },
    close() {
      off()
      return browser.send('Target.closeTarget', { targetId }).catch(() => {})
    },
  }
}

module.exports = { openPage }
