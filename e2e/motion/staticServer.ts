// A loopback HTTP server over a folder, with extra routes a test can add (delays, failures, JSON).
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http'
import { readFile } from 'node:fs/promises'
import { extname, join, normalize, sep } from 'node:path'
import type { AddressInfo } from 'node:net'

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.webp': 'image/webp',
  '.mp4': 'video/mp4',
  '.wav': 'audio/wav',
}

export type Route = (req: IncomingMessage, res: ServerResponse) => void | Promise<void>

export interface StaticServer {
  url: string
  /** Adds or replaces the handler of one path (query ignored). */
  route(path: string, handler: Route): void
  close(): Promise<void>
}

export async function startStaticServer(root: string): Promise<StaticServer> {
  const routes = new Map<string, Route>()
  const open = new Set<ServerResponse>()
  const server = createServer(async (req, res) => {
    open.add(res)
    res.on('close', () => open.delete(res))
    const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname)
    const handler = routes.get(path)
    if (handler) return void (await handler(req, res))
    const file = normalize(join(root, path === '/' ? 'index.html' : path))
    if (file !== root && !file.startsWith(root + sep)) return void res.writeHead(403).end()
    try {
      const body = await readFile(file)
      res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' }).end(body)
    } catch {
      res.writeHead(404).end()
    }
  })
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done))
  const { port } = server.address() as AddressInfo
  return {
    url: `http://127.0.0.1:${port}`,
    route: (path, handler) => void routes.set(path, handler),
    close: async () => {
      for (const res of open) res.destroy() // requests a test left hanging on purpose
      await new Promise<void>((done) => server.close(() => done()))
    },
  }
}

/** Answers `body` after `ms` milliseconds. */
export const delayed =
  (ms: number, type: string, body: string | Buffer): Route =>
  (_req, res) =>
    void setTimeout(() => res.writeHead(200, { 'content-type': type }).end(body), ms)

/** Never answers (until the server closes). */
export const hanging: Route = () => undefined

/** A solid-colour SVG image. */
export const solidSvg = (color: string, w = 100, h = 100) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}"><rect width="100%" height="100%" fill="${color}"/></svg>`

/** Serves `body` with byte-range support, as media elements expect when they seek. */
export const bytesRoute =
  (type: string, body: Buffer): Route =>
  (req, res) => {
    const range = /^bytes=(\d*)-(\d*)$/.exec(req.headers.range ?? '')
    if (!range) return void res.writeHead(200, { 'content-type': type, 'accept-ranges': 'bytes', 'content-length': body.length }).end(body)
    const start = range[1] ? Number(range[1]) : Math.max(0, body.length - Number(range[2]))
    const end = range[1] && range[2] ? Math.min(Number(range[2]), body.length - 1) : body.length - 1
    if (start > end || start >= body.length) return void res.writeHead(416, { 'content-range': `bytes */${body.length}` }).end()
    res
      .writeHead(206, {
        'content-type': type,
        'accept-ranges': 'bytes',
        'content-range': `bytes ${start}-${end}/${body.length}`,
        'content-length': end - start + 1,
      })
      .end(body.subarray(start, end + 1))
  }
