'use strict'
// The baseline the worker is measured against: one page, one PNG screenshot per frame, frames piped
// to the same encoder command line. Run: node naiveRender.cjs <bundle> <props> <output> <concurrency ignored>
const fs = require('node:fs')
const os = require('node:os')
const path = require('node:path')
const { spawn } = require('node:child_process')
const render = path.resolve(__dirname, '../../resources/render')
const { launchBrowser } = require(path.join(render, 'cdp.js'))
const { startServer } = require(path.join(render, 'server.js'))
const { encoderArgs } = require(path.join(render, 'media.js'))

async function main() {
  const [bundle, propsFile, output] = process.argv.slice(2)
  const props = JSON.parse(fs.readFileSync(propsFile, 'utf8'))
  const { width, height } = props.project.resolution
  const server = await startServer([bundle], new Map([['/__in.json', JSON.stringify(props)]]))
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'naive-render-'))
  const browser = await launchBrowser('/usr/bin/chromium', profile)
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', newWindow: true })
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true })
  const send = (m, p) => browser.send(m, p, sessionId)
  await send('Page.enable')
  await send('Emulation.setFocusEmulationEnabled', { enabled: true })
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false })
  const loaded = new Promise((r) => browser.onEvent((m) => m.sessionId === sessionId && m.method === 'Page.loadEventFired' && r()))
  await send('Page.navigate', { url: `${server.url}/index.html?props=%2F__in.json` })
  await loaded
  const evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true })
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description ?? r.exceptionDetails.text)
  }
  await evaluate('new Promise((ok) => { const w = () => window.vellorandRender ? window.vellorandRender.ready.then(() => ok()) : setTimeout(w, 10); w() })')
  const ffmpeg = spawn('ffmpeg', encoderArgs({ codec: 'h264', fps: props.project.fps, width, height, crf: 23, output, imageCodec: 'png', sources: [], totalSec: '0' }), { stdio: ['pipe', 'ignore', 'inherit'] })
  const ended = new Promise((r) => ffmpeg.once('close', r))
  for (let f = 0; f < props.project.durationInFrames; f++) {
    await evaluate(`window.vellorandRender.setFrame(${f})`)
    const shot = await send('Page.captureScreenshot', { format: 'png' })
    if (!ffmpeg.stdin.write(Buffer.from(shot.data, 'base64'))) await new Promise((r) => ffmpeg.stdin.once('drain', r))
  }
  ffmpeg.stdin.end()
  const code = await ended
  await browser.close()
  server.close()
  fs.rmSync(profile, { recursive: true, force: true })
  process.exit(code === 0 ? 0 : 1)
}
main().catch((e) => {
  console.error(e)
  process.exit(1)
})
