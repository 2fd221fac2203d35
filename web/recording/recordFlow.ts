import type { Monitor, WindowOptions } from '@/platform/window'
import type { DisplayInfo, StartOptions } from './recorder'
import type { RecordingResult } from './types'
import { errorMessage } from './recordFormat'
import {
  controlsPlacement,
  controlsWindowOptions,
  matchDisplay,
  monitorOfDisplay,
  overlayWindowOptions,
  selectorWindowOptions,
  type RegionSelection,
} from './recordWindows'

// The recording dialog's flows as a plain state machine: the dialog renders its state and calls
// its actions; everything it touches outside the page comes in as `RecordServices`.

export type RecordPhase = 'idle' | 'no-runtime' | 'selecting-region' | 'countdown' | 'recording' | 'importing' | 'error'
export type CaptureMode = 'full' | 'region'

export const RECORD_FPS_OPTIONS = [24, 30, 60] as const
export const COUNTDOWN_STEP_MS = 800

export interface RecordState {
  phase: RecordPhase
  displays: DisplayInfo[]
  selectedDisplayId: number | null
  fps: number
  mode: CaptureMode
  region: RegionSelection | null
  countdown: number
  elapsedMs: number
  error: string | null
  /** A stopped recording whose import failed; "Retry" imports it again instead of recording anew. */
  pendingImport: boolean
}

type Unsubscribe = () => void

export interface RecordServices {
  isDesktop: boolean
  listDisplays(): Promise<DisplayInfo[]>
  startRecording(displayId: number, fps: number, options: StartOptions): Promise<void>
  stopRecording(): Promise<RecordingResult>
  cancelRecording(): Promise<void>
  onRecordingTick(callback: (elapsedMs: number) => void): Promise<Unsubscribe>
  listen(event: string, callback: (payload: unknown) => void): Promise<Unsubscribe>
  emit(event: string, payload: unknown): Promise<void>
  monitors(): Promise<Monitor[]>
  createWindow(options: WindowOptions): Promise<unknown>
  closeWindow(label: string): Promise<unknown>
  setIgnoreCursorEvents(label: string, value: boolean): Promise<unknown>
  showMainWindow(): Promise<unknown>
  hideMainWindow(): Promise<unknown>
  focusMainWindow(): Promise<unknown>
  /** Screen width ÷ height of the project's first device, 0 without one. */
  deviceAspect(): number
  importRecording(result: RecordingResult): Promise<string>
  selectLayer(id: string): void
  sleep(ms: number): Promise<void>
  warn(message: string, value: unknown): void
}

const ignore = () => undefined
const BUSY: RecordPhase[] = ['recording', 'countdown', 'importing']

export class RecordFlow {
  private state: RecordState
  private readonly listeners = new Set<() => void>()
  private tickOff: Unsubscribe | null = null
  private controlsOff: Unsubscribe[] = []
  private controlsLabel: string | null = null
  private overlayLabel: string | null = null
  private selectorLabels: string[] = []
  /** Ends a region flow that is waiting for the selectors' answer. */
  private cancelRegionWait: (() => void) | null = null
  private displayRequest = 0
  private result: RecordingResult | null = null
  /** The native recorder may be running: from the start call until stop or cancel is asked. */
  private started = false
  private disposed = false

  constructor(
    private readonly services: RecordServices,
    private readonly onClose: () => void,
  ) {
    this.state = {
      phase: services.isDesktop ? 'idle' : 'no-runtime',
      displays: [],
      selectedDisplayId: null,
      fps: 30,
      mode: 'full',
      region: null,
      countdown: 3,
      elapsedMs: 0,
      error: null,
      pendingImport: false,
    }
  }

  getState = () => this.state

  subscribe = (listener: () => void) => {
    this.listeners.add(listener)
    return () => this.listeners.delete(listener)
  }

  private set(patch: Partial<RecordState>) {
    if (this.disposed) return
    const enteringIdle = patch.phase === 'idle' && this.state.phase !== 'idle'
    this.state = { ...this.state, ...patch }
    for (const listener of this.listeners) listener()
    if (enteringIdle) void this.loadDisplays()
  }

  /** Called once when the dialog opens. */
  open() {
    if (this.state.phase === 'idle') void this.loadDisplays()
  }

  private async loadDisplays() {
    const request = ++this.displayRequest
    try {
      const displays = await this.services.listDisplays()
      if (request !== this.displayRequest || this.state.phase !== 'idle') return
      const selected =
        this.state.selectedDisplayId ?? (displays.find((d) => d.isPrimary) ?? displays[0])?.id ?? null
      this.set({ displays, selectedDisplayId: selected })
    } catch (e) {
      if (request !== this.displayRequest || this.state.phase !== 'idle') return
      this.set({ error: errorMessage(e), phase: 'error' })
    }
  }

  selectDisplay(id: number) {
    this.set({ selectedDisplayId: id })
  }

  setFps(fps: number) {
    this.set({ fps })
  }

  chooseFullScreen() {
    this.set({ mode: 'full', region: null })
  }

  /** Escape anywhere in the page. */
  escape() {
    if (!BUSY.includes(this.state.phase)) this.onClose()
  }

  /** A click on the backdrop. */
  backdrop() {
    if (this.state.phase === 'idle') this.onClose()
  }

  // --- region ---

  async selectRegion() {
    this.set({ error: null, phase: 'selecting-region' })
    const offs: Unsubscribe[] = []
    let answerWith: (region: RegionSelection | null) => void = ignore
    const answer = new Promise<RegionSelection | null>((resolve) => (answerWith = resolve))
    this.cancelRegionWait = () => answerWith(null)
    try {
      offs.push(await this.services.listen('screen-record:region', (p) => answerWith(p as RegionSelection)))
      offs.push(await this.services.listen('screen-record:region-cancel', () => answerWith(null)))
      const monitors = await this.services.monitors()
      if (monitors.length === 0) throw new Error('No monitors detected.')
      const aspect = this.services.deviceAspect()
      for (const [index, monitor] of monitors.entries()) {
        const options = selectorWindowOptions(monitor, index, aspect)
        try {
          await this.services.createWindow(options)
        } catch (e) {
          throw new Error(`Region selector failed: ${errorMessage(e)}`, { cause: e })
        }
        this.selectorLabels.push(options.label)
      }
      const region = await answer
      offs.splice(0).forEach((off) => off())
      await this.closeSelectors()
      if (!region) {
        this.set({ region: null, mode: 'full', phase: 'idle' })
        return
      }
      const display = matchDisplay(this.state.displays, monitors, region)
      this.set({
        ...(display ? { selectedDisplayId: display.id } : {}),
        region,
        mode: 'region',
        phase: 'idle',
      })
    } catch (e) {
      offs.splice(0).forEach((off) => off())
      await this.closeSelectors()
      this.set({ error: errorMessage(e), phase: 'error' })
    } finally {
      this.cancelRegionWait = null
    }
  }


  private async closeSelectors() {
    await this.services.emit('screen-record:region-close-all', {}).catch(ignore)
    const labels = this.selectorLabels.splice(0)
    await Promise.all(labels.map((label) => this.services.closeWindow(label).catch(ignore)))
  }

  // --- start ---

  canStart() {
    const { phase, selectedDisplayId, mode, region } = this.state
    if (phase === 'selecting-region' || BUSY.includes(phase)) return false
    if (phase === 'no-runtime') return false
    return selectedDisplayId != null && (mode === 'full' || region != null)
  }

  async start() {
    if (this.state.pendingImport && this.result) return this.importResult(this.result)
    const { selectedDisplayId: displayId, mode, region, fps } = this.state
    if (displayId == null) return
    if (mode === 'region' && !region) {
      this.set({ error: 'Pick a region first.' })
      return
    }
    this.set({ error: null, phase: 'countdown', countdown: 3 })
    for (const n of [3, 2, 1]) {
      this.set({ countdown: n })
      await this.services.sleep(COUNTDOWN_STEP_MS)
      if (this.disposed) return
    }
    const options: StartOptions =
      mode === 'region' && region
        ? {
            crop: { x: region.x, y: region.y, width: region.width, height: region.height },
            cropOrigin: { x: region.monitorOriginX + region.x, y: region.monitorOriginY + region.y },
            scaleFactor: region.scaleFactor,
          }
        : {}
    try {
      this.started = true
      await this.services.startRecording(displayId, fps, options)
    } catch (e) {
      this.started = false
      return this.failStart(e)
    }
    // The dialog was closed while the start was on its way: nothing may keep recording.
    if (this.disposed) return this.abandon()
    try {
      this.set({ elapsedMs: 0 })
      this.tickOff = await this.services.onRecordingTick((elapsedMs) => this.set({ elapsedMs }))
      this.set({ phase: 'recording' })
      this.controlsOff.push(await this.services.listen('screen-record:controls-stop', () => void this.stop()))
      this.controlsOff.push(await this.services.listen('screen-record:controls-cancel', () => void this.cancel()))
      if (this.disposed) return this.abandon()
      const monitors = await this.services.monitors()
      const display = this.state.displays.find((d) => d.id === displayId)
      const recordedIndex = mode === 'region' && region ? region.monitorIndex : monitorOfDisplay(monitors, display)
      const placement = controlsPlacement(monitors, recordedIndex, mode === 'region' ? region : null)
      const controlsOpen = await this.openControls(controlsWindowOptions(placement))
      // Without the controls window the editor stays up and its pill stops the recording.
      if (controlsOpen) await this.services.hideMainWindow().catch(ignore)
      if (mode === 'region' && region) await this.openOverlay(region)
    } catch (e) {
      this.unsubscribeRecording()
      await this.closeHelpers()
      await this.services.cancelRecording().catch(ignore)
      this.started = false
      this.set({ error: errorMessage(e), phase: 'error' })
    }
  }

  private async failStart(e: unknown) {
    this.unsubscribeRecording()
    await this.closeHelpers()
    this.set({ error: errorMessage(e), phase: 'error' })
  }

  private async openControls(options: WindowOptions): Promise<boolean> {
    if (this.controlsLabel) return true
    try {
      await this.services.createWindow(options)
    } catch (e) {
      this.services.warn('record-controls window error', e)
      return false
    }
    this.controlsLabel = options.label
    return true
  }

  private async openOverlay(region: RegionSelection) {
    if (this.overlayLabel) return
    const monitor = (await this.services.monitors())[region.monitorIndex]
    if (!monitor) return
    const options = overlayWindowOptions(monitor, region)
    try {
      await this.services.createWindow(options)
    } catch (e) {
      this.services.warn('record-overlay window error', e)
      throw e
    }
    this.overlayLabel = options.label
    await this.services.setIgnoreCursorEvents(options.label, true).catch(ignore)
  }

  /** Closes the controls (the editor comes back) and the overlay. */
  private async closeHelpers() {
    const controls = this.controlsLabel
    this.controlsLabel = null
    if (controls) await this.services.closeWindow(controls).catch(ignore)
    await this.services.showMainWindow().catch(ignore)
    await this.services.focusMainWindow().catch(ignore)
    const overlay = this.overlayLabel
    this.overlayLabel = null
    if (overlay) await this.services.closeWindow(overlay).catch(ignore)
  }

  private unsubscribeRecording() {
    this.tickOff?.()
    this.tickOff = null
    this.controlsOff.splice(0).forEach((off) => off())
  }

  // --- stop and cancel ---

  async stop() {
    if (this.state.phase !== 'recording') return
    this.set({ phase: 'importing' })
    this.unsubscribeRecording()
    await this.closeHelpers()
    let result: RecordingResult
    try {
      result = await this.services.stopRecording()
    } catch (e) {
      this.started = false
      this.set({ error: errorMessage(e), phase: 'error' })
      return
    }
    this.started = false
    this.result = result
    await this.importResult(result)
  }

  private async importResult(result: RecordingResult) {
    this.set({ error: null, phase: 'importing', pendingImport: false })
    try {
      const deviceId = await this.services.importRecording(result)
      this.result = null
      this.services.selectLayer(deviceId)
      this.onClose()
    } catch (e) {
      this.set({ error: errorMessage(e), phase: 'error', pendingImport: true })
    }
  }

  async cancel() {
    if (this.state.phase !== 'recording') return
    this.unsubscribeRecording()
    await this.closeHelpers()
    await this.services.cancelRecording().catch(ignore)
    this.started = false
    this.onClose()
  }

  /** The stop shortcut (an in-page event) acts only while recording. */
  stopShortcut() {
    if (this.state.phase === 'recording') void this.stop()
  }

  private async abandon() {
    this.unsubscribeRecording()
    await this.closeHelpers()
    if (this.started) await this.services.cancelRecording().catch(ignore)
    this.started = false
  }

  /** The dialog left the page: nothing it started may outlive it. */
  dispose() {
    if (this.disposed) return
    const recording = this.started && this.state.phase !== 'importing'
    this.disposed = true
    this.cancelRegionWait?.()
    this.unsubscribeRecording()
    void this.closeHelpers()
    if (recording) {
      this.started = false
      void this.services.cancelRecording().catch(ignore)
    }
  }
}
