import { useRef, useState } from 'react'
import { emit } from '@/platform'
import { setAlwaysOnTop } from '@/platform/window'
import { onRecordingTick } from './recorder'
import { formatElapsed } from './recordFormat'
import { paintedBox, useHostEvent, useOwnWindowSetup, usePaintedArea, useTransparentDocument } from './helperWindow'

const KEYFRAMES = `@keyframes rc-ping { 75%, 100% { transform: scale(2); opacity: 0; } }`

/** The floating pill shown while recording: elapsed time, Cancel and Stop. Dragging it moves the window. */
export function RecordControlsPage() {
  useTransparentDocument()
  const [elapsedMs, setElapsedMs] = useState(0)
  useHostEvent(() => onRecordingTick(setElapsedMs))
  useOwnWindowSetup(() => [setAlwaysOnTop(true)])
  const pill = useRef<HTMLDivElement>(null)
  usePaintedArea(() => (pill.current ? [paintedBox(pill.current)] : []), [pill])

  return (
    <div className="fixed inset-0 flex items-center justify-center">
      <style>{KEYFRAMES}</style>
      <div
        ref={pill}
        data-vellorand-drag-region
        role="status"
        aria-label="Recording"
        className="flex items-center"
        style={{
          borderRadius: 999,
          background: 'rgba(20, 20, 22, 0.92)',
          border: '1px solid rgba(255, 255, 255, 0.08)',
          boxShadow: '0 8px 24px rgba(0, 0, 0, 0.35)',
          backdropFilter: 'blur(12px)',
          color: '#e4e4e7',
          gap: 10,
          padding: '6px 6px 6px 14px',
          cursor: 'grab',
        }}
      >
        <span className="relative inline-flex" style={{ width: 8, height: 8 }} aria-hidden>
          <span className="absolute inset-0" style={{ borderRadius: 999, background: '#ef4444', opacity: 0.7, animation: 'rc-ping 1s cubic-bezier(0,0,0.2,1) infinite' }} />
          <span className="relative" style={{ width: 8, height: 8, borderRadius: 999, background: '#ef4444' }} />
        </span>
        <span style={{ fontFamily: 'ui-monospace, monospace', fontVariantNumeric: 'tabular-nums', fontSize: 12, color: '#d4d4d8' }}>
          {formatElapsed(elapsedMs)}
        </span>
        <button
          type="button"
          onClick={() => void emit('screen-record:controls-cancel', {})}
          style={{ background: 'transparent', color: '#a1a1aa', fontSize: 11, padding: '4px 8px', borderRadius: 999 }}
        >
          Cancel
        </button>
        <button
          type="button"
          title="Stop recording"
          onClick={() => void emit('screen-record:controls-stop', {})}
          className="flex items-center"
          style={{ background: '#ef4444', color: '#fff', fontSize: 11, fontWeight: 700, borderRadius: 999, padding: '5px 12px', gap: 6 }}
        >
          <span aria-hidden style={{ width: 8, height: 8, background: '#fff', borderRadius: 1 }} />
          Stop
        </button>
      </div>
    </div>
  )
}
