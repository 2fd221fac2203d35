import { rampBarParts } from './cameraTools'

/** The segment's ramp-in, hold and ramp-out as parts of one strip. */
export function RampBar({ rampIn, rampOut, length }: { rampIn: number; rampOut: number; length: number }) {
  const { inPct, holdPct, outPct } = rampBarParts(rampIn, rampOut, length)
  const ramp = 'color-mix(in srgb, var(--track-camera) 70%, transparent)'
  const part = 'flex h-full items-center justify-center overflow-hidden text-[9px] font-medium text-white/90'
  return (
    <div aria-label="Ramps" className="flex h-3 w-full overflow-hidden rounded-sm bg-[var(--bg-3)]">
      <div className={part} style={{ width: `${inPct}%`, background: ramp }}>
        {inPct > 12 ? 'in' : null}
      </div>
      <div className={part} style={{ width: `${holdPct}%`, background: 'var(--track-camera)' }}>
        {holdPct > 18 ? 'hold' : null}
      </div>
      <div className={part} style={{ width: `${outPct}%`, background: ramp }}>
        {outPct > 12 ? 'out' : null}
      </div>
    </div>
  )
}
