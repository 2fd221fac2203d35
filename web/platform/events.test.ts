import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startIpcServer } from './testServer'
import type { HostBridge } from './runtime'

let server: Awaited<ReturnType<typeof startIpcServer>>
beforeAll(async () => {
  server = await startIpcServer(() => ({ status: 200, type: 'application/json', body: 'null' }))
})
afterAll(() => server.close())

// The module installs its receiver on the bridge when it loads, as it does in the app.
async function loadInDesktop() {
  const bridge: HostBridge = { ipcBase: `${server.origin}/ipc`, assetBase: `${server.origin}/asset/`, label: 'record-controls' }
  vi.stubGlobal('window', { location: new URL('vellorand://localhost/record-controls'), __VELLORAND__: bridge })
  vi.resetModules()
  const events = await import('./events')
  return { events, bridge }
}

describe('events in the desktop app', () => {
  it('delivers host events to the listeners of that name until they unlisten', async () => {
    const { events, bridge } = await loadInDesktop()
    const ticks: unknown[] = []
    const regions: unknown[] = []
    const stopTicks = await events.listen('screen-record:tick', (e) => ticks.push(e))
    await events.listen('screen-record:region', (e) => regions.push(e.payload))

    bridge.dispatchEvent!('screen-record:tick', { elapsedMs: 1000 })
    bridge.dispatchEvent!('screen-record:region', { x: 1, y: 2, width: 3, height: 4 })
    stopTicks()
    bridge.dispatchEvent!('screen-record:tick', { elapsedMs: 2000 })

    expect(ticks).toEqual([{ event: 'screen-record:tick', payload: { elapsedMs: 1000 } }])
    expect(regions).toEqual([{ x: 1, y: 2, width: 3, height: 4 }])
  })

  it('keeps delivering to the other listeners when one throws', async () => {
    const { events, bridge } = await loadInDesktop()
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    const got: unknown[] = []
    await events.listen('screen-record:controls-stop', () => {
      throw new Error('listener bug')
    })
    await events.listen('screen-record:controls-stop', (e) => got.push(e.payload))
    bridge.dispatchEvent!('screen-record:controls-stop', null)
    expect(got).toEqual([null])
    expect(error).toHaveBeenCalledOnce()
    error.mockRestore()
  })

  it('emits through the host event command', async () => {
    const { events } = await loadInDesktop()
    await events.emit('screen-record:region-cancel')
    await events.emit('screen-record:region', { x: 5 })
    const sent = server.calls.slice(-2)
    expect(sent.map((c) => c.path)).toEqual(['/ipc/plugin%3Aevent%7Cemit', '/ipc/plugin%3Aevent%7Cemit'])
    expect(sent.map((c) => JSON.parse(c.body.toString()))).toEqual([
      { event: 'screen-record:region-cancel', payload: null },
      { event: 'screen-record:region', payload: { x: 5 } },
    ])
  })
})
