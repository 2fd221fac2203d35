import { useEffect, useRef, useState, useSyncExternalStore, type ReactNode } from 'react'
import { Crop, LoaderCircle, Maximize2, Monitor, Square, X } from 'lucide-react'
import { Button, cn } from '@/ui'
import { RecordFlow, RECORD_FPS_OPTIONS, type RecordServices, type RecordState } from './recordFlow'
import { CANCEL_RECORDING_KEYS, formatElapsed, STOP_RECORDING_KEYS } from './recordFormat'
import { createRecordServices } from './recordServices'

const STOP_RECORD_EVENT = 'vellorand:stop-record'

/** A small label above its control. */
export function LabeledField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1.5">
      <span className="text-[11px] font-medium text-[var(--text-2)]">{label}</span>
      {children}
    </div>
  )
}

/** The "Record your screen" dialog; it closes only through `onClose`. */
export function RecordDialog({ onClose, services }: { onClose(): void; services?: RecordServices }) {
  const closeRef = useRef(onClose)
  useEffect(() => {
    closeRef.current = onClose
  }, [onClose])
  // One flow per mount: whatever it started ends with it.
  const [flow, setFlow] = useState<RecordFlow | null>(null)
  useEffect(() => {
    const flow = new RecordFlow(services ?? createRecordServices(), () => closeRef.current())
    setFlow(flow)
    flow.open()
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') flow.escape()
    }
    const onStop = () => flow.stopShortcut()
    window.addEventListener('keydown', onKey)
    window.addEventListener(STOP_RECORD_EVENT, onStop)
    return () => {
      window.removeEventListener('keydown', onKey)
      window.removeEventListener(STOP_RECORD_EVENT, onStop)
      flow.dispose()
    }
  }, [services])

  return flow ? <RecordDialogView flow={flow} onClose={onClose} /> : null
}

function RecordDialogView({ flow, onClose }: { flow: RecordFlow; onClose(): void }) {
  const state = useSyncExternalStore(flow.subscribe, flow.getState)
  if (state.phase === 'recording') return <RecordingPill state={state} flow={flow} />
  const busy = state.phase === 'countdown' || state.phase === 'importing'
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center">
      <div className="absolute inset-0 bg-black/60 backdrop-blur-sm" data-testid="record-backdrop" onClick={() => flow.backdrop()} />
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="record-dialog-title"
        className="relative flex w-[460px] max-w-[92vw] flex-col overflow-hidden rounded-xl border border-[var(--border-default)] bg-[var(--bg-2)] text-[var(--text-1)] shadow-2xl shadow-black/60"
      >
        <header className="flex items-center gap-2 border-b border-[var(--border-default)] px-4 py-3">
          <Monitor className="size-4 text-[var(--track-video)]" aria-hidden />
          <h2 id="record-dialog-title" className="flex-1 text-sm font-semibold">
            Record your screen
          </h2>
          <button
            type="button"
            title="Close"
            aria-label="Close"
            onClick={onClose}
            className="rounded-md p-1 text-[var(--text-3)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]"
          >
            <X className="size-4" />
          </button>
        </header>
        <div className="flex min-h-[120px] flex-col gap-4 px-4 py-4">
          <DialogBody state={state} flow={flow} />
        </div>
        <footer className="flex justify-end gap-2 border-t border-[var(--border-default)] px-4 py-3">
          <Button variant="ghost" onClick={onClose} disabled={busy}>
            Cancel
          </Button>
          <Button variant="primary" disabled={!flow.canStart()} onClick={() => void flow.start()}>
            <Monitor aria-hidden />
            {state.phase === 'error' ? 'Retry' : 'Start recording'}
          </Button>
        </footer>
      </div>
    </div>
  )
}

function DialogBody({ state, flow }: { state: RecordState; flow: RecordFlow }) {
  switch (state.phase) {
    case 'no-runtime':
      return (
        <p className="rounded-lg border border-[var(--k-warning)]/30 bg-[var(--k-warning)]/10 px-3 py-2 text-sm text-[var(--k-warning)]">
          Screen recording is only available in the Vellorand desktop app.
        </p>
      )
    case 'selecting-region':
      return <Waiting text="Drag a region in the overlay…" />
    case 'importing':
      return <Waiting text="Importing recording…" />
    case 'countdown':
      return (
        <div className="flex flex-col items-center gap-2 py-4" role="status">
          <span className="text-6xl font-bold tabular-nums text-[var(--k-primary)]">{state.countdown}</span>
          <span className="text-sm text-[var(--text-2)]">Get ready…</span>
          {/* The whole monitor may be recorded with nothing of ours left on screen to click. */}
          <span className="text-xs text-[var(--text-3)]">
            Press {STOP_RECORDING_KEYS} to stop · {CANCEL_RECORDING_KEYS} to cancel
          </span>
        </div>
      )
    case 'error':
      return state.error ? (
        <p role="alert" className="rounded-lg border border-[var(--k-danger)]/30 bg-[var(--k-danger)]/10 px-3 py-2 text-sm text-[var(--k-danger)]">
          {state.error}
        </p>
      ) : null
    default:
      return <IdleForm state={state} flow={flow} />
  }
}

function IdleForm({ state, flow }: { state: RecordState; flow: RecordFlow }) {
  const { region } = state
  return (
    <>
      {state.mode === 'full' ? (
        <LabeledField label="Display">
          <select
            aria-label="Display"
            value={state.selectedDisplayId ?? ''}
            onChange={(e) => flow.selectDisplay(Number.parseInt(e.target.value, 10))}
            className="h-8 rounded-md border border-[var(--border-default)] bg-[var(--bg-3)] pl-2 pr-6 text-sm text-[var(--text-1)] outline-none focus:border-[var(--k-primary)]"
          >
            {state.displays.map((d) => (
              <option key={d.id} value={d.id}>
                {`${d.name} · ${d.width}×${d.height}${d.isPrimary ? ' (primary)' : ''}`}
              </option>
            ))}
          </select>
        </LabeledField>
      ) : null}
      <LabeledField label="Capture">
        <div className="grid grid-cols-2 gap-2">
          <ModeButton
            active={state.mode === 'full'}
            icon={<Maximize2 />}
            title=" Full screen"
            sub="Whole display"
            onClick={() => flow.chooseFullScreen()}
          />
          <ModeButton
            active={state.mode === 'region'}
            icon={<Crop />}
            title={region ? 'Region selected' : 'Select region'}
            sub={
              region
                ? `${Math.round(region.width)} × ${Math.round(region.height)} at (${Math.round(region.x)}, ${Math.round(region.y)})`
                : 'Drag a rectangle'
            }
            onClick={() => void flow.selectRegion()}
          />
        </div>
      </LabeledField>
      <LabeledField label="Frame rate">
        <div className="flex gap-2" role="group" aria-label="Frame rate">
          {RECORD_FPS_OPTIONS.map((fps) => (
            <button
              key={fps}
              type="button"
              aria-pressed={state.fps === fps}
              onClick={() => flow.setFps(fps)}
              className={cn(
                'h-8 flex-1 rounded-md border text-sm',
                state.fps === fps
                  ? 'border-[var(--k-primary)] bg-[var(--k-primary-soft)] text-[var(--text-1)]'
                  : 'border-[var(--border-default)] text-[var(--text-2)] hover:bg-[var(--bg-3)]',
              )}
            >
              {fps} fps
            </button>
          ))}
        </div>
      </LabeledField>
      <p className="text-xs leading-relaxed text-[var(--text-3)]">
        The system cursor will be hidden during capture; a stylized cursor is rendered later from the recorded mouse track. Mouse
        clicks become animated ripples.
      </p>
    </>
  )
}

function ModeButton(props: { active: boolean; icon: ReactNode; title: string; sub: string; onClick(): void }) {
  return (
    <button
      type="button"
      aria-pressed={props.active}
      onClick={props.onClick}
      className={cn(
        'flex flex-col items-start gap-0.5 rounded-lg border px-3 py-2 text-left [&_svg]:size-4',
        props.active
          ? 'border-[var(--k-primary)] bg-[var(--k-primary-soft)]'
          : 'border-[var(--border-default)] hover:bg-[var(--bg-3)]',
      )}
    >
      <span className="flex items-center gap-1.5 text-sm font-medium text-[var(--text-1)] whitespace-pre">
        {props.icon}
        {props.title}
      </span>
      <span className="text-xs text-[var(--text-3)]">{props.sub}</span>
    </button>
  )
}

function Waiting({ text }: { text: string }) {
  return (
    <div className="flex items-center justify-center gap-2 py-6 text-sm text-[var(--text-2)]" role="status">
      <LoaderCircle className="size-4 animate-spin" aria-hidden />
      {text}
    </div>
  )
}

/** While recording, only a small pill at the editor's top-right corner. */
function RecordingPill({ state, flow }: { state: RecordState; flow: RecordFlow }) {
  return (
    <div
      role="status"
      aria-live="polite"
      className="fixed right-4 top-3 z-50 flex items-center gap-2.5 rounded-full border border-[var(--border-default)] bg-[var(--bg-2)] py-1 pl-3 pr-1 text-[var(--text-1)] shadow-lg shadow-black/40"
    >
      <span className="size-2 animate-pulse rounded-full bg-[var(--k-danger)]" aria-hidden />
      <span className="font-mono text-xs tabular-nums">{formatElapsed(state.elapsedMs)}</span>
      <Button size="sm" variant="ghost" title="Cancel" onClick={() => void flow.cancel()}>
        Cancel
      </Button>
      <Button size="sm" variant="danger" title={`Stop recording (${STOP_RECORDING_KEYS})`} onClick={() => void flow.stop()}>
        <Square aria-hidden />
        Stop
      </Button>
    </div>
  )
}
