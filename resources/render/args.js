'use strict'
// The worker's command line: the production form (--serve-url, --props, --output, …) and the developer
// form "render <entry> <composition> <output> --props=… [--browser-executable=…]" run from a checkout;
// --stills=<job file> draws single pictures instead of a video.
const fs = require('node:fs')
const path = require('node:path')

function parseArgs(argv, here) {
  const named = new Map()
  const flags = new Set()
  const positional = []
  for (const a of argv) {
    const m = /^--([a-z0-9-]+)=(.*)$/s.exec(a)
    if (m) named.set(m[1], m[2])
    else if (a.startsWith('--')) flags.add(a.slice(2))
    else positional.push(a)
  }
  let roots
  let output = named.get('output')
  if (positional[0] === 'render') {
    // From a checkout: the built render page, with the checkout's public folder for staged media.
    const checkout = path.resolve(here, '../..')
    const bundle = [path.join(checkout, 'resources/render-bundle'), path.join(checkout, 'dist/render-bundle')].find((d) =>
      fs.existsSync(path.join(d, 'index.html')),
    )
    if (!bundle) throw new Error(`no built render page in ${checkout} (run npm run build:web)`)
    roots = [bundle, checkout]
    output = positional[3]
  } else {
    if (!named.get('serve-url')) throw new Error('missing --serve-url=<render bundle folder>')
    roots = [named.get('serve-url')]
  }
  if (named.get('stills')) {
    // card stills: the job file names each picture's render input, frame, size and file
    return { roots, stills: named.get('stills'), browserExecutable: named.get('browser-executable'), shellCache: named.get('shell-cache') }
  }
  if (!named.get('props')) throw new Error('missing --props=<render-input file>')
  if (!output) throw new Error('missing --output=<file>')
  const codec = named.get('codec') ?? 'h264'
  if (codec !== 'h264' && codec !== 'gif') throw new Error(`unknown codec ${codec} (h264 or gif)`)
  const number = (key, fallback, ok) => {
    if (!named.has(key)) return fallback
    const v = Number(named.get(key))
    if (!Number.isFinite(v) || !ok(v)) throw new Error(`--${key}=${named.get(key)} is not a usable value`)
    return v
  }
  return {
    roots,
    props: named.get('props'),
    output,
    codec,
    scale: number('scale', 1, (v) => v > 0 && v <= 16),
    concurrency: Math.round(number('concurrency', 2, (v) => v >= 1 && v <= 64)),
    crf: Math.round(number('crf', 23, (v) => v >= 0 && v <= 51)),
    everyNthFrame: Math.round(number('every-nth-frame', 1, (v) => v >= 1 && v <= 100)),
    muted: flags.has('muted'),
    browserExecutable: named.get('browser-executable'),
    shellCache: named.get('shell-cache'),
  }
}

module.exports = { parseArgs }
