'use strict'
// Which browser draws the frames. The headless shell can be driven frame by frame (begin-frame control),
// which draws each frame once and hands back the picture the compositor produced; a full Chromium
// cannot, and is captured with screenshots instead.
const fs = require('node:fs')
const path = require('node:path')

// Programs are looked for in the system's own folders only, never along the user's PATH: a folder
// there (~/.local/bin) may lie where pages can write files, and nothing a page wrote is ever run.
const SYSTEM_FOLDERS = ['/usr/local/bin', '/usr/bin', '/bin']

function findProgram(name, candidates) {
  for (const c of candidates) if (c && fs.existsSync(c)) return c
  for (const dir of SYSTEM_FOLDERS) {
    const file = path.join(dir, name)
    if (fs.existsSync(file)) return file
  }
  return null
}

/** Whether an executable is a headless shell, the build that offers begin-frame control. */
const isHeadlessShell = (executable) => /headless[-_]shell$/.test(path.basename(executable))

/**
 * The browser to start: the one named on the command line, else an unpacked shell in the cache folder,
 * else the system's headless shell, else the system's Chromium.
 */
function chooseBrowser(opts) {
  const pick = (executable) => ({ executable, beginFrameControl: isHeadlessShell(executable) })
  if (opts.browserExecutable) return pick(opts.browserExecutable)
  if (opts.shellCache) {
    const unpacked = path.join(opts.shellCache, 'chrome-headless-shell')
    if (fs.existsSync(unpacked)) return pick(unpacked)
  }
  const found =
    findProgram('chromium-headless-shell', ['/usr/bin/chromium-headless-shell']) ??
    findProgram('chromium', ['/usr/bin/chromium', '/usr/bin/chromium-browser', '/usr/bin/google-chrome'])
  if (!found) throw new Error('no Chromium browser was found (install the chromium-headless-shell or chromium package)')
  return pick(found)
}

module.exports = { chooseBrowser, findProgram, isHeadlessShell }
