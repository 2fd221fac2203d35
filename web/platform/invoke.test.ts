import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { invoke, invokeBytes } from './invoke'
import { isDesktopRuntime } from './runtime'
import { startIpcServer, type Answer, type RecordedCall } from './testServer'

let answer: (call: RecordedCall) => Answer = () => ({ status: 200, type: 'application/json', body: 'null' })
let server: Awaited<ReturnType<typeof startIpcServer>>

beforeAll(async () => {
  server = await startIpcServer((call) => answer(call))
})
afterAll(() => server.close())
afterEach(() => {
  vi.unstubAllGlobals()
  server.calls.length = 0
})

// A page served by the test host at `path`.
function browserPage(path = '/projects') {
  vi.stubGlobal('window', { location: new URL(path, server.origin) })
}

describe('invoke in the browser', () => {
  it('posts JSON arguments to <origin>/ipc/<encoded command> and names the window', async () => {
    browserPage('/record-controls?window=record-controls&startedAt=5')
    answer = () => ({ status: 200, type: 'application/json', body: '{"displays":[1,2]}' })
    const value = await invoke('plugin:fs|read_text_file', { path: '/tmp/a b/é.json' })

    expect(isDesktopRuntime()).toBe(false)
    expect(value).toEqual({ displays: [1, 2] })
    const [call] = server.calls
    expect(call.path).toBe('/ipc/plugin%3Afs%7Cread_text_file')
    expect(call.headers['content-type']).toBe('application/json')
    expect(call.headers['vellorand-window']).toBe('record-controls')
    expect(JSON.parse(call.body.toString('utf8'))).toEqual({ path: '/tmp/a b/é.json' })
  })

  it('sends an empty object without arguments and names the main window by default', async () => {
    browserPage('/projects')
    await invoke('screen_record_list_displays')
    expect(server.calls[0].body.toString()).toBe('{}')
    expect(server.calls[0].headers['vellorand-window']).toBe('main')
  })

  it('sends bytes as the body and the other arguments in the header, and reads bytes back', async () => {
    browserPage()
    const bytes = new Uint8Array([0, 1, 127, 128, 255, 10, 13])
    answer = (call) => ({ status: 200, type: 'application/octet-stream', body: call.body })
    const echoed = await invokeBytes('plugin:fs|write_file', bytes, { path: '/tmp/ä 100%.bin', options: { append: false } })

    const [call] = server.calls
    expect(call.headers['content-type']).toBe('application/octet-stream')
    expect(JSON.parse(decodeURIComponent(String(call.headers['vellorand-invoke-args'])))).toEqual({
      path: '/tmp/ä 100%.bin',
      options: { append: false },
    })
    expect([...call.body]).toEqual([...bytes])
    expect(echoed).toBeInstanceOf(Uint8Array)
    expect([...(echoed as Uint8Array)]).toEqual([...bytes])
  })

  it.each<[string, Answer, string]>([
    ['a 400 with the error text', { status: 400, type: 'application/json', body: '"Command open_in_Finder not found"' }, 'Command open_in_Finder not found'],
    [
      'a 400 whose text has quotes and backticks',
      { status: 400, type: 'application/json', body: JSON.stringify('invalid args `fps` for command `screen_record_start`: "30"') },
      'invalid args `fps` for command `screen_record_start`: "30"',
    ],
    ['a 400 that is not JSON', { status: 400, body: 'plain words' }, 'plain words'],
    ['another status', { status: 500, body: 'boom' }, 'Native call open_in_finder failed with HTTP status 500: boom'],
    ['a 200 that is not JSON', { status: 200, type: 'application/json', body: '{"cut' }, 'Native call open_in_finder answered something that is not JSON'],
  ])('rejects with a string for %s', async (_, reply, text) => {
    browserPage()
    answer = () => reply
    const failure = await invoke('open_in_finder', { path: '/x' }).catch((e: unknown) => e)
    expect(failure).toBe(text)
  })

  it('rejects with a string when the host cannot be reached', async () => {
    vi.stubGlobal('window', { location: new URL('http://127.0.0.1:1/projects') })
    const failure = await invoke('screen_record_stop').catch((e: unknown) => e)
    expect(typeof failure).toBe('string')
    expect(failure).toMatch(/^Could not reach the host for screen_record_stop: /)
  })
})

describe('invoke in the desktop app', () => {
  it("uses the bridge's base and leaves the window to the host", async () => {
    vi.stubGlobal('window', {
      location: new URL('vellorand://localhost/editor/p1'),
      __VELLORAND__: { ipcBase: `${server.origin}/native`, label: 'main' },
    })
    answer = () => ({ status: 200, type: 'application/json', body: '42' })
    expect(isDesktopRuntime()).toBe(true)
    expect(await invoke('vellorand_project_root')).toBe(42)
    expect(server.calls[0].path).toBe('/native/vellorand_project_root')
    expect(server.calls[0].headers['vellorand-window']).toBeUndefined()
  })
})
