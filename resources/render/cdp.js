'use strict'
// A DevTools-protocol client over --remote-debugging-pipe (fd 3 out to the browser, fd 4 back):
// messages are JSON texts ended by a NUL byte, so no WebSocket is needed.
const { spawn } = require('node:child_process')
const { fontEnvironment } = require('./fonts')

class Browser {
  constructor(child) {
    this.child = child
    this.nextId = 1
    this.pending = new Map()
    this.listeners = new Set()
    this.closed = false
    let buffered = []
    child.stdio[4].on('data', (chunk) => {
      let start = 0
      for (let i = chunk.indexOf(0); i !== -1; i = chunk.indexOf(0, start)) {
        buffered.push(chunk.subarray(start, i))
        this.dispatch(Buffer.concat(buffered).toString('utf8'))
        buffered = []
        start = i + 1
      }
      if (start < chunk.length) buffered.push(chunk.subarray(start))
    })
    child.on('exit', (code, signal) => {
      this.closed = true
      const reason = new Error(`the browser ended (${signal ?? `exit ${code}`})`)
      for (const { reject } of this.pending.values()) reject(reason)
      this.pending.clear()
    })
  }

  dispatch(text) {
    const msg = JSON.parse(text)
    if (msg.id !== undefined) {
      const waiter = this.pending.get(msg.id)
      if (!waiter) return
      this.pending.delete(msg.id)
      if (msg.error) waiter.reject(new Error(`${waiter.method}: ${msg.error.message}`))
      else waiter.resolve(msg.result)
      return
    }
    for (const listener of this.listeners) listener(msg)
  }

  send(method, params = {}, sessionId) {
    if (this.closed) return Promise.reject(new Error('the browser has ended'))
    const id = this.nextId++
    const message = { id, method, params }
    if (sessionId) message.sessionId = sessionId
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method })
      this.child.stdio[3].write(JSON.stringify(message) + '\0')
    })
  }

  onEvent(listener) {
    this.listeners.add(listener)
    return () => this.listeners.delete(listener)
  }

  async close() {
    if (this.closed) return
    const ended = new Promise((done) => this.child.once('exit', done))
    this.send('Browser.close').catch(() => {})
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 3000)
    await ended
    clearTimeout(timer)
  }
}

/** Flags that keep headless Chromium off the network and free of first-run work. */
const OFFLINE_CHROMIUM_FLAGS = Object.freeze([
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
])

const DISABLED_FEATURES = Object.freeze([
  'BackgroundVideoTrackOptimization',
  'MediaSessionService',
  'WebUIOmniboxPopup',
  'WebUIOmniboxAimPopup',
  'WebUIOmniboxFullPopup',
])

/**
 * Flags of a browser whose frames are produced only on request (HeadlessExperimental.beginFrame): every
 * compositor stage runs before a frame is drawn and images are decoded before the frame that shows
 * them, so the frame produced is the complete picture of the page.
 */
const BEGIN_FRAME_FLAGS = Object.freeze([
  '--enable-begin-frame-control',
  '--run-all-compositor-stages-before-draw',
  '--disable-checker-imaging',
  '--disable-threaded-animation',
  '--disable-threaded-scrolling',
  '--disable-new-content-rendering-timeout',
])

function launchBrowser(executable, userDataDir, { beginFrameControl = false, extraArgs = [] } = {}) {
  const args = [
    ...OFFLINE_CHROMIUM_FLAGS,
    '--no-default-browser-check',
    '--mute-audio',
    '--hide-scrollbars',
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    '--autoplay-policy=no-user-gesture-required',
    // Paused clips in pages that are not in front must keep their decoded pictures.
    '--disable-background-media-suspend',
    // Every browser window otherwise keeps a web-based address-bar popup in a renderer of its own,
    // which costs memory and processor time on every frame and is never shown.
    `--disable-features=${DISABLED_FEATURES.join(',')}`,
    // Pages are opened in windows of their own; a start-up tab would be one more idle renderer.
    '--no-startup-window',
    '--remote-debugging-pipe',
    `--user-data-dir=${userDataDir}`,
    ...(beginFrameControl ? BEGIN_FRAME_FLAGS : []),
    ...extraArgs,
  ]
  const child = spawn(executable, args, { env: fontEnvironment(), stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] })
  const stderr = []
  child.stderr.on('data', (d) => {
    stderr.push(d)
    if (stderr.length > 50) stderr.shift()
  })
  return new Promise((resolve, reject) => {
    child.once('error', (e) => reject(new Error(`the browser ${executable} could not start: ${e.message}`)))
    child.once('spawn', () => {
      const browser = new Browser(child)
      browser.stderrTail = () => Buffer.concat(stderr).toString('utf8').slice(-2000)
      resolve(browser)
    })
  })
}

module.exports = { launchBrowser, OFFLINE_CHROMIUM_FLAGS }
