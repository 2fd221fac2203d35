import { createServer, type IncomingHttpHeaders } from 'node:http'
import type { AddressInfo } from 'node:net'

// A loopback HTTP server that records each native call and answers what the test tells it to.
export interface RecordedCall {
  path: string
  headers: IncomingHttpHeaders
  body: Buffer
}
export interface Answer {
  status: number
  type?: string
  body: string | Uint8Array
}

export async function startIpcServer(answer: (call: RecordedCall) => Answer) {
  const calls: RecordedCall[] = []
  const server = createServer((req, res) => {
    const chunks: Buffer[] = []
    req.on('data', (c: Buffer) => chunks.push(c))
    req.on('end', () => {
      const call = { path: req.url ?? '', headers: req.headers, body: Buffer.concat(chunks) }
      calls.push(call)
      const reply = answer(call)
      res.writeHead(reply.status, reply.type ? { 'Content-Type': reply.type } : {})
      res.end(reply.body)
    })
  })
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done))
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`
  return { origin, calls, close: () => new Promise<void>((done) => server.close(() => done())) }
}
