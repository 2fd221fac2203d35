import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import type { HostBridge } from './runtime'
import { startIpcServer, type Answer, type RecordedCall } from './testServer'

// The wrappers' wire format against a loopback host: command keys, argument shapes, raw bodies.
let answer: (call: RecordedCall) => Answer = () => ({ status: 200, type: 'application/json', body: 'null' })
let server: Awaited<ReturnType<typeof startIpcServer>>
beforeAll(async () => {
  server = await startIpcServer((call) => answer(call))
})
afterAll(() => server.close())

async function loadInDesktop() {
  const bridge: HostBridge = { ipcBase: `${server.origin}/ipc`, assetBase: `${server.origin}/asset/`, label: 'main' }
  vi.stubGlobal('window', { location: new URL('vellorand://localhost/editor/p'), __VELLORAND__: bridge })
  vi.resetModules()
  const [fs, shell, store] = await Promise.all([import('./fs'), import('./shell'), import('./store')])
  server.calls.length = 0
  return { fs, shell, store, bridge }
}

const command = (call: RecordedCall) => decodeURIComponent(call.path.replace('/ipc/', ''))
const json = (value: unknown): Answer => ({ status: 200, type: 'application/json', body: JSON.stringify(value) })

describe('fs wrappers', () => {
  it('sends file contents as a raw body and reads raw bytes back', async () => {
    const { fs } = await loadInDesktop()
    const bytes = new Uint8Array([0, 255, 0xc3, 0x28, 10])
    answer = () => json(null)
    await fs.writeFile('projects/p/a.bin', bytes, { baseDir: 'AppData', append: true })
    await fs.writeTextFile('/x/project.json', '{"é":1}')
    const [bin, text] = server.calls
    expect(command(bin)).toBe('plugin:fs|write_file')
    expect(bin.headers['content-type']).toBe('application/octet-stream')
    expect([...bin.body]).toEqual([...bytes])
    expect(JSON.parse(decodeURIComponent(bin.headers['vellorand-invoke-args'] as string))).toEqual({
      path: 'projects/p/a.bin',
      options: { baseDir: 'AppData', append: true },
    })
    expect(command(text)).toBe('plugin:fs|write_text_file')
    expect(text.body.toString('utf8')).toBe('{"é":1}')

    answer = () => ({ status: 200, type: 'application/octet-stream', body: Buffer.from('{"é":1}') })
    expect(await fs.readTextFile('/x/project.json')).toBe('{"é":1}')
    answer = () => ({ status: 400, type: 'application/json', body: JSON.stringify('forbidden path: /etc/passwd') })
    await expect(fs.readFile('/etc/passwd')).rejects.toBe('forbidden path: /etc/passwd')
  })

  it('writes contents larger than one call may carry in pieces through a file handle', async () => {
    const { fs } = await loadInDesktop()
    answer = (call) => (command(call) === 'plugin:fs|open' ? json(7) : json(null))
    const bytes = new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9, 10])
    for (const data of [bytes, new Blob([bytes])]) {
      server.calls.length = 0
      await fs.writeFileInPieces('/x/big.mp4', data, { baseDir: 'AppData' }, 4)
      expect(server.calls.map(command)).toEqual(['plugin:fs|open', 'plugin:fs|write', 'plugin:fs|write', 'plugin:fs|write', 'plugin:resources|close'])
      expect(JSON.parse(server.calls[0].body.toString())).toEqual({
        path: '/x/big.mp4',
        options: { write: true, append: false, truncate: true, create: true, createNew: false, baseDir: 'AppData' },
      })
      expect(server.calls.slice(1, 4).map((c) => [...c.body])).toEqual([[1, 2, 3, 4], [5, 6, 7, 8], [9, 10]])
    }
    // A failed piece still closes the handle.
    answer = (call) => (command(call) === 'plugin:fs|write' ? { status: 400, type: 'application/json', body: '"disk full"' } : json(7))
    server.calls.length = 0
    await expect(fs.writeFileInPieces('/x/big.mp4', bytes, {}, 4)).rejects.toBe('disk full')
    expect(server.calls.map(command).at(-1)).toBe('plugin:resources|close')
  })

  it('turns file times into dates', async () => {
    const { fs } = await loadInDesktop()
    answer = () => json({ isFile: true, isDirectory: false, isSymlink: false, size: 5, mtime: 1000, atime: null, birthtime: null, readonly: false, mode: 33188 })
    const info = await fs.stat('/x')
    expect(info.mtime).toEqual(new Date(1000))
    expect(info.atime).toBeNull()
  })
})

describe('shell wrappers', () => {
  it('listens before spawning and hands lines, then close, to the command', async () => {
    const { shell, bridge } = await loadInDesktop()
    answer = (call) => (command(call) === 'plugin:shell|spawn' ? json(4321) : json(null))
    const cmd = shell.Command.sidecar('binaries/node', ['worker.js'], { cwd: '/w' })
    const out: string[] = []
    const err: string[] = []
    const closed = new Promise((resolve) => cmd.on('close', resolve))
    cmd.stdout.on('data', (l) => out.push(l))
    cmd.stderr.on('data', (l) => err.push(l))
    const child = await cmd.spawn()
    expect(child.pid).toBe(4321)

    const sent = JSON.parse(server.calls[0].body.toString())
    expect(sent).toMatchObject({ program: 'binaries/node', args: ['worker.js'], options: { cwd: '/w' } })
    const name = `shell:child:${sent.eventId}`
    bridge.dispatchEvent!(name, { event: 'Stdout', payload: 'one' })
    bridge.dispatchEvent!(name, { event: 'Stderr', payload: 'oops' })
    bridge.dispatchEvent!(name, { event: 'Terminated', payload: { code: 0, signal: null } })
    bridge.dispatchEvent!(name, { event: 'Stdout', payload: 'late' })
    expect(await closed).toEqual({ code: 0, signal: null })
    expect(out).toEqual(['one'])
    expect(err).toEqual(['oops'])

    await child.kill()
    expect(JSON.parse(server.calls[1].body.toString())).toEqual({ pid: 4321 })
  })

  it('rejects with the host text when the program is outside the scope', async () => {
    const { shell } = await loadInDesktop()
    answer = () => ({ status: 400, type: 'application/json', body: JSON.stringify('program not allowed on the configured shell scope: node') })
    await expect(shell.Command.create('node').spawn()).rejects.toBe('program not allowed on the configured shell scope: node')
  })
})

describe('store wrapper', () => {
  it('addresses the open store by its resource id and tells missing keys apart', async () => {
    const { store } = await loadInDesktop()
    answer = (call) => {
      const args = JSON.parse(call.body.toString())
      if (command(call) === 'plugin:store|load') return json(7)
      if (command(call) === 'plugin:store|get') return json(args.key === 'a' ? [null, true] : [null, false])
      return json(null)
    }
    const prefs = await store.Store.load('app-prefs.json')
    expect(await prefs.get('a')).toBeNull()
    expect(await prefs.get('b')).toBeUndefined()
    await prefs.set('updater.skippedVersion', '0.4.0')
    await prefs.save()
    expect(server.calls.slice(-2).map((c) => [command(c), JSON.parse(c.body.toString())])).toEqual([
      ['plugin:store|set', { rid: 7, key: 'updater.skippedVersion', value: '0.4.0' }],
      ['plugin:store|save', { rid: 7 }],
    ])
  })
})

describe('fs resources', () => {
  it('reads lines until the host says the file is done', async () => {
    const { fs } = await loadInDesktop()
    const lines = ['a', '', 'c']
    answer = (call) => {
      if (command(call) === 'plugin:fs|read_text_file_lines') return json(3)
      return json(lines.length ? lines.shift() : null)
    }
    const got: string[] = []
    for await (const line of await fs.readTextFileLines('/x.txt')) got.push(line)
    expect(got).toEqual(['a', '', 'c'])
  })

  it('hands watch events of its own id to the callback and unwatches by resource id', async () => {
    const { fs, bridge } = await loadInDesktop()
    answer = (call) => (command(call) === 'plugin:fs|watch' ? json(11) : json(null))
    const seen: unknown[] = []
    const stop = await fs.watch('/home/u/Videos', (e) => seen.push(e), { recursive: true })
    const sent = JSON.parse(server.calls[0].body.toString())
    expect(sent).toMatchObject({ paths: ['/home/u/Videos'], options: { recursive: true } })
    bridge.dispatchEvent!(`fs:watch:${sent.eventId}`, { type: 'create', paths: ['/home/u/Videos/a.mp4'] })
    bridge.dispatchEvent!('fs:watch:other', { type: 'create', paths: ['/x'] })
    await stop()
    bridge.dispatchEvent!(`fs:watch:${sent.eventId}`, { type: 'remove', paths: ['/home/u/Videos/a.mp4'] })
    expect(seen).toEqual([{ type: 'create', paths: ['/home/u/Videos/a.mp4'] }])
    expect(JSON.parse(server.calls[1].body.toString())).toEqual({ rid: 11 })
  })
})
