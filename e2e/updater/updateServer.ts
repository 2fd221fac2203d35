// A local HTTPS update server for the updater tests: a self-signed certificate that only the test
// host is told to trust, update packages signed with a key the test makes itself (minisign format).
import { createHash, generateKeyPairSync, randomBytes, sign, type KeyObject } from 'node:crypto'
import { execFileSync } from 'node:child_process'
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { createServer, type Server } from 'node:https'
import type { AddressInfo } from 'node:net'
import { join } from 'node:path'

export interface Route {
  status: number
  body?: Buffer | string
  /** Send only this many bytes of the body, then drop the connection. */
  cutAfter?: number
}

export class UpdateServer {
  readonly routes = new Map<string, Route>()
  readonly caFile: string
  private server!: Server
  url = ''

  constructor(private readonly dir: string) {
    this.caFile = join(dir, 'cert.pem')
    execFileSync('openssl', [
      'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-days', '1',
      '-keyout', join(dir, 'key.pem'), '-out', this.caFile, '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
    ], { stdio: 'ignore' })
  }

  async start(): Promise<void> {
    this.server = createServer({ key: readFileSync(join(this.dir, 'key.pem')), cert: readFileSync(this.caFile) }, (req, res) => {
      const route = this.routes.get(req.url ?? '') ?? { status: 404, body: 'not found' }
      const body = typeof route.body === 'string' ? Buffer.from(route.body) : (route.body ?? Buffer.alloc(0))
      if (route.status === 204) return void res.writeHead(204).end()
      res.writeHead(route.status, { 'Content-Length': body.length })
      if (route.cutAfter === undefined) return void res.end(body)
      res.write(body.subarray(0, route.cutAfter), () => setTimeout(() => res.socket?.destroy(), 50))
    })
    await new Promise<void>((done) => this.server.listen(0, '127.0.0.1', done))
    this.url = `https://127.0.0.1:${(this.server.address() as AddressInfo).port}`
  }

  close(): Promise<void> {
    this.server.closeAllConnections()
    return new Promise((done) => this.server.close(() => done()))
  }
}

/** An Ed25519 key pair with the public half as a minisign public-key file. */
export class SigningKey {
  private readonly keyId = randomBytes(8)
  private readonly privateKey: KeyObject
  readonly publicKeyFile: string

  constructor() {
    const { publicKey, privateKey } = generateKeyPairSync('ed25519')
    this.privateKey = privateKey
    const raw = publicKey.export({ format: 'der', type: 'spki' }).subarray(-32)
    this.publicKeyFile = `untrusted comment: test key\n${Buffer.concat([Buffer.from('Ed'), this.keyId, raw]).toString('base64')}\n`
  }

  /** A minisign signature ("ED": over the BLAKE2b-512 hash) of `data`, naming `version` in its trusted comment. */
  signature(data: Buffer, version: string): string {
    const signature = sign(null, createHash('blake2b512').update(data).digest(), this.privateKey)
    const trusted = `timestamp:1700000000\tfile:package.tar.gz\tversion:${version}`
    const global = sign(null, Buffer.concat([signature, Buffer.from(trusted)]), this.privateKey)
    return [
      'untrusted comment: signature from the test key',
      Buffer.concat([Buffer.from('ED'), this.keyId, signature]).toString('base64'),
      `trusted comment: ${trusted}`,
      global.toString('base64'),
    ].join('\n') + '\n'
  }
}

/** A gzip tar of a tree holding `files` (path → text). */
export function packageOf(dir: string, files: Record<string, string>): Buffer {
  const tree = join(dir, `tree-${randomBytes(4).toString('hex')}`)
  for (const [path, text] of Object.entries(files)) {
    mkdirSync(join(tree, path, '..'), { recursive: true })
    writeFileSync(join(tree, path), text)
  }
  const archive = `${tree}.tar.gz`
  execFileSync('tar', ['-czf', archive, '-C', tree, '.'])
  return readFileSync(archive)
}
