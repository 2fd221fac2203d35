import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { Monitor, WindowOptions } from '@/platform/window'
import { RecordFlow, type RecordServices } from './recordFlow'
import { sleep } from './recordFormat'
import type { DisplayInfo } from './recorder'
import type { RegionSelection } from './recordWindows'
import type { RecordingResult } from './types'

const MONITORS: Monitor[] = [
  { name: 'DP-1', position: { x: 0, y: 0 }, size: { width: 1920, height: 1080 }, scaleFactor: 1 },
  { name: 'HDMI-1', position: { x: 1920, y: 0 }, size: { width: 1920, height: 1080 }, scaleFactor: 1 },
]
const DISPLAYS: DisplayInfo[] = [
  { id: 7, name: 'DP-1', width: 1920, height: 1080, originX: 0, originY: 0, isPrimary: true },
  { id: 9, name: 'HDMI-1', width: 1920, height: 1080, originX: 1920, originY: 0, isPrimary: false },
]
const RESULT = { outputPath: '/tmp/rec.mp4', width: 1920, height: 1080 } as RecordingResult
const SECOND_MONITOR_REGION: RegionSelection = {
  monitorIndex: 1,
  monitorName: 'HDMI-1',
  monitorOriginX: 1920,
  monitorOriginY: 0,
  x: 100,
  y: 50,
  width: 800,
  height: 600,
  scaleFactor: 1,
}

/** Services that log every call in order; each can be made to fail. */
function fakeServices(overrides: Partial<RecordServices> = {}) {
  const log: string[] = []
  const handlers = new Map<string, (payload: unknown) => void>()
  let tick: ((ms: number) => void) | null = null
  const note = (entry: string) => {
    log.push(entry)
    return Promise.resolve(null)
  }
  const services: RecordServices = {
    isDesktop: true,
    listDisplays: async () => DISPLAYS,
    startRecording: vi.fn(async (id: number, fps: number) => void log.push(`start ${id} ${fps}`)),
    stopRecording: async () => (log.push('stop'), RESULT),
    cancelRecording: async () => void log.push('cancel'),
    onRecordingTick: async (cb) => ((tick = cb), () => (tick = null)),
    listen: async (event, cb) => {
      handlers.set(event, cb)
      return () => handlers.delete(event)
    },
    emit: async (event) => void note(`emit ${event}`),
    monitors: async () => MONITORS,
    createWindow: (o: WindowOptions) => note(`create ${o.label}${o.visible === false ? ' hidden' : ''}`),
    closeWindow: (label) => note(`close ${label}`),
    setIgnoreCursorEvents: (label) => note(`click-through ${label}`),
    showMainWindow: () => note('show main'),
    hideMainWindow: () => note('hide main'),
    focusMainWindow: () => note('focus main'),
    deviceAspect: () => 0,
    importRecording: vi.fn(async () => (log.push('import'), 'device-1')),
    selectLayer: (id) => void log.push(`select ${id}`),
    sleep,
    warn: () => undefined,
    ...overrides,
  }
  const fire = (event: string, payload: unknown = {}) => handlers.get(event)?.(payload)
  return { services, log, fire, listening: (e: string) => handlers.has(e), tick: (ms: number) => tick?.(ms) }
}

async function openFlow(overrides: Partial<RecordServices> = {}) {
  const fake = fakeServices(overrides)
  const onClose = vi.fn()
  const flow = new RecordFlow(fake.services, onClose)
  flow.open()
  await vi.advanceTimersByTimeAsync(0)
  return { ...fake, flow, onClose }
}

/** Runs the countdown through and lets the start settle. */
async function startThrough(flow: RecordFlow) {
  const done = flow.start()
  const seen: number[] = []
  for (let i = 0; i < 3; i++) {
    seen.push(flow.getState().countdown)
    await vi.advanceTimersByTimeAsync(800)
  }
  await done
  return seen
}

async function pickRegion(fake: Awaited<ReturnType<typeof openFlow>>, region: RegionSelection | null) {
  const done = fake.flow.selectRegion()
  await vi.advanceTimersByTimeAsync(0)
  if (region) fake.fire('screen-record:region', region)
  else fake.fire('screen-record:region-cancel')
  await done
  await vi.advanceTimersByTimeAsync(0)
}

beforeEach(() => vi.useFakeTimers())
afterEach(() => vi.useRealTimers())

describe('opening', () => {
  it('selects the primary display, and discards a list that arrives after the phase changed', async () => {
    const { flow } = await openFlow()
    expect(flow.getState()).toMatchObject({ phase: 'idle', selectedDisplayId: 7, fps: 30, mode: 'full' })

    let answer: (d: DisplayInfo[]) => void = () => undefined
    const late = new RecordFlow(fakeServices({ listDisplays: () => new Promise((r) => (answer = r)) }).services, () => undefined)
    late.open()
    void late.start() // no display yet: nothing happens
    void late.selectRegion()
    answer(DISPLAYS)
    await vi.advanceTimersByTimeAsync(0)
    expect(late.getState().displays).toEqual([])
  })

  it('without the desktop shell shows only the notice and cannot start', async () => {
    const { flow } = await openFlow({ isDesktop: false })
    expect(flow.getState().phase).toBe('no-runtime')
    expect(flow.canStart()).toBe(false)
  })

  it('a failing display list is an error', async () => {
    const { flow } = await openFlow({ listDisplays: () => Promise.reject('no X display') })
    expect(flow.getState()).toMatchObject({ phase: 'error', error: 'no X display' })
  })
})

describe('full display recording', () => {
  it('counts 3, 2, 1, starts at 30 fps without crop, hides the editor behind the controls', async () => {
    const fake = await openFlow()
    expect(await startThrough(fake.flow)).toEqual([3, 2, 1])
    expect(fake.services.startRecording).toHaveBeenCalledWith(7, 30, {})
    expect(fake.flow.getState().phase).toBe('recording')
    // One monitor of two recorded whole: the controls go to the other monitor, visible.
    expect(fake.log.slice(-2)).toEqual(['create record-controls', 'hide main'])
    fake.tick(65_400)
    expect(fake.flow.getState().elapsedMs).toBe(65_400)
  })

  it('stop shows the editor before the native stop, imports, selects the device and closes', async () => {
    const fake = await openFlow()
    await startThrough(fake.flow)
    fake.log.length = 0
    fake.fire('screen-record:controls-stop')
    await vi.advanceTimersByTimeAsync(0)
    expect(fake.log).toEqual(['close record-controls', 'show main', 'focus main', 'stop', 'import', 'select device-1'])
    expect(fake.onClose).toHaveBeenCalledOnce()
    expect(fake.listening('screen-record:controls-stop')).toBe(false)
  })

  it('the stop shortcut acts only while recording', async () => {
    const fake = await openFlow()
    fake.flow.stopShortcut()
    expect(fake.log).not.toContain('stop')
    await startThrough(fake.flow)
    fake.flow.stopShortcut()
    await vi.advanceTimersByTimeAsync(0)
    expect(fake.log).toContain('stop')
  })

  it('cancel from the controls throws the recording away and closes', async () => {
    const fake = await openFlow()
    await startThrough(fake.flow)
    fake.fire('screen-record:controls-cancel')
    await vi.advanceTimersByTimeAsync(0)
    expect(fake.log.slice(-4)).toEqual(['close record-controls', 'show main', 'focus main', 'cancel'])
    expect(fake.onClose).toHaveBeenCalledOnce()
  })
})

describe('region flow', () => {
  it('a region on the second monitor selects its display and records it cropped', async () => {
    const fake = await openFlow()
    await pickRegion(fake, SECOND_MONITOR_REGION)
    expect(fake.log).toEqual([
      'create region-selector-0',
      'create region-selector-1',
      'emit screen-record:region-close-all',
      'close region-selector-0',
      'close region-selector-1',
    ])
    // Back in idle the list is read again; the chosen display stays.
    expect(fake.flow.getState()).toMatchObject({ phase: 'idle', mode: 'region', selectedDisplayId: 9 })

    await startThrough(fake.flow)
    expect(fake.services.startRecording).toHaveBeenCalledWith(9, 30, {
      crop: { x: 100, y: 50, width: 800, height: 600 },
      cropOrigin: { x: 2020, y: 50 },
      scaleFactor: 1,
    })
    expect(fake.log.slice(-3)).toEqual(['hide main', 'create record-region-overlay', 'click-through record-region-overlay'])
  })

  it('Escape in a selector returns to idle with full screen and no region', async () => {
    const fake = await openFlow()
    await pickRegion(fake, SECOND_MONITOR_REGION)
    await pickRegion(fake, null)
    expect(fake.flow.getState()).toMatchObject({ phase: 'idle', mode: 'full', region: null })
  })

  it.each<[string, Partial<RecordServices>, string, string[]]>([
    ['no monitors', { monitors: async () => [] }, 'No monitors detected.', []],
    [
      'a selector that cannot open',
      { createWindow: (o) => (o.label === 'region-selector-1' ? Promise.reject('no visual') : Promise.resolve()) },
      'Region selector failed: no visual',
      ['close region-selector-0'],
    ],
  ])('%s is an error, and no selector stays', async (_, overrides, error, closed) => {
    const fake = await openFlow(overrides)
    await fake.flow.selectRegion()
    expect(fake.flow.getState()).toMatchObject({ phase: 'error', error })
    expect(fake.log).toEqual(['emit screen-record:region-close-all', ...closed])
    expect(fake.listening('screen-record:region')).toBe(false)
  })

  it('start in region mode without a region asks for one', async () => {
    const { flow, services } = await openFlow()
    ;(flow as unknown as { state: { mode: string } }).state.mode = 'region'
    await flow.start()
    expect(flow.getState().error).toBe('Pick a region first.')
    expect(services.startRecording).not.toHaveBeenCalled()
  })
})

describe('failures and leaving', () => {
  it('a refused start shows the native text, brings the editor back and offers Retry', async () => {
    const fake = await openFlow({ startRecording: () => Promise.reject('Screen recording permission denied') })
    await startThrough(fake.flow)
    expect(fake.flow.getState()).toMatchObject({ phase: 'error', error: 'Screen recording permission denied' })
    expect(fake.log).toContain('show main')
    expect(fake.flow.canStart()).toBe(true)
  })

  it('a failure after the start cancels the recording', async () => {
    const fake = await openFlow({ createWindow: (o) => (o.label === 'record-region-overlay' ? Promise.reject('overlay') : Promise.resolve()) })
    await pickRegion(fake, SECOND_MONITOR_REGION)
    await startThrough(fake.flow)
    expect(fake.flow.getState()).toMatchObject({ phase: 'error', error: 'overlay' })
    expect(fake.log.slice(-3)).toEqual(['show main', 'focus main', 'cancel'])
  })

  it('without a controls window the editor stays up and its pill stops the recording', async () => {
    const fake = await openFlow({ createWindow: () => Promise.reject('no window') })
    await startThrough(fake.flow)
    expect(fake.flow.getState().phase).toBe('recording')
    expect(fake.log).not.toContain('hide main')
    await fake.flow.stop()
    expect(fake.log).toContain('stop')
  })

  it('after a failed import, Retry imports the same recording again', async () => {
    const importRecording = vi.fn().mockRejectedValueOnce(new Error('disk full')).mockResolvedValue('device-2')
    const fake = await openFlow({ importRecording })
    await startThrough(fake.flow)
    await fake.flow.stop()
    expect(fake.flow.getState()).toMatchObject({ phase: 'error', error: 'disk full' })
    await fake.flow.start()
    expect(importRecording).toHaveBeenNthCalledWith(2, RESULT)
    expect(fake.services.startRecording).toHaveBeenCalledOnce()
    expect(fake.log).toContain('select device-2')
  })

  it('closing during the countdown never starts; closing while recording cancels', async () => {
    const early = await openFlow()
    const run = early.flow.start()
    early.flow.dispose()
    await vi.advanceTimersByTimeAsync(3000)
    await run
    expect(early.services.startRecording).not.toHaveBeenCalled()

    const late = await openFlow()
    await startThrough(late.flow)
    late.flow.dispose()
    await vi.advanceTimersByTimeAsync(0)
    expect(late.log).toContain('cancel')
    expect(late.log).toContain('close record-controls')
    expect(late.listening('screen-record:controls-stop')).toBe(false)
  })

  it.each([
    ['idle', true, true],
    ['error', true, false],
    ['selecting-region', true, false],
    ['countdown', false, false],
    ['recording', false, false],
    ['importing', false, false],
  ])('in %s: Escape closes %s, the backdrop closes %s', async (phase, byEscape, byBackdrop) => {
    const { flow, onClose } = await openFlow()
    ;(flow as unknown as { state: { phase: string } }).state.phase = phase
    flow.escape()
    expect(onClose).toHaveBeenCalledTimes(byEscape ? 1 : 0)
    onClose.mockClear()
    flow.backdrop()
    expect(onClose).toHaveBeenCalledTimes(byBackdrop ? 1 : 0)
  })
})
