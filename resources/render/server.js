'use strict'
// Loopback server over the render bundle (and its staged media), with byte ranges for media elements.
// Several roots may be given; the first that holds a path answers.
const http = require('node:http')
const fs = require('node:fs')
const path = require('node:path')

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg', '.webp': 'image/webp', '.gif': 'image/gif', '.mp4': 'video/mp4', '.m4v': 'video/mp4',
  '.mov': 'video/quicktime', '.webm': 'video/webm', '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.m4a': 'audio/mp4',
  '.aac': 'audio/aac', '.ogg': 'audio/ogg', '.woff2': 'font/woff2', '.woff': 'font/woff', '.ttf': 'font/ttf',
}

/**
 * `produced(pathname)` may answer a promise of the file for a path that is made while pages wait for it
 * (null: there is none); `onServed()` is told of every answer sent, as a sign that pages make progress.
 */
function startServer(roots, extraRoutes, { produced = () => undefined, onServed = () => {} } = {}) {
  const bases = roots.map((r) => path.resolve(r))
  const server = http.createServer((req, res) => {
    res.once('finish', onServed)
    const url = new URL(req.url, 'http://localhost')
    const extra = extraRoutes.get(url.pathname)
    if (extra) {
      res.writeHead(200, { 'content-type': 'application/json', 'cache-control': 'no-store' })
      return res.end(extra)
    }
    const made = produced(url.pathname)
    if (made) {
      return made.then(
        (file) => (file ? sendFile(file, req, res) : res.writeHead(404).end()),
        () => res.writeHead(500).end(),
      )
    }
    let rel
    try {
      rel = decodeURIComponent(url.pathname)
    } catch {
      return res.writeHead(400).end()
    }
    // The first root that holds the file answers; nothing outside the roots is served.
    const candidates = bases.map((base) => path.resolve(base, '.' + rel)).filter((f, i) => f.startsWith(bases[i] + path.sep))
    if (candidates.length === 0) return res.writeHead(403).end()
    const file = candidates.find((f) => {
      try {
        return fs.statSync(f).isFile()
      } catch {
        return false
      }
    })
    if (!file) return res.writeHead(404).end()
    sendFile(file, req, res)
  })
  return new Promise((resolve, reject) => {
    server.once('error', reject)
    server.listen(0, '127.0.0.1', () => resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() }))
  })
}

/** Answers with `file`, or the byte range asked for. */
function sendFile(file, req, res) {
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) return res.writeHead(404).end()
    const type = TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream'
    const headers = { 'content-type': type, 'accept-ranges': 'bytes', 'cache-control': 'no-store' }
    const range = /^bytes=(\d*)-(\d*)$/.exec(req.headers.range ?? '')
    let start = 0
    let end = stat.size - 1
    let status = 200
    if (range && (range[1] || range[2])) {
      if (range[1]) {
        start = Number(range[1])
        if (range[2]) end = Math.min(end, Number(range[2]))
      } else start = Math.max(0, stat.size - Number(range[2]))
      if (start > end || start >= stat.size) {
        return res.writeHead(416, { 'content-range': `bytes */${stat.size}` }).end()
      }
      status = 206
      headers['content-range'] = `bytes ${start}-${end}/${stat.size}`
    }
    headers['content-length'] = String(end - start + 1)
    res.writeHead(status, headers)
    if (req.method === 'HEAD' || stat.size === 0) return res.end()
    fs.createReadStream(file, { start, end }).pipe(res)
  })
}

module.exports = { startServer }
