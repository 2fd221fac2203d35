import { rampBarParts } from './rampBarParts'

/** The segment's ramp-in, hold and ramp-out as parts of one strip, in its track's colour. */
export function RampBar({ rampIn, rampOut, length, color = 'var(--track-camera)' }: { rampIn: number; rampOut: number; length: number; color?: string }) {
  const { inPct, holdPct, outPct } = rampBarParts(rampIn, rampOut, length)
  const ramp = `color-mix(in srgb, ${color} 70%, transparent)`
  const part = 'flex h-full items-center justify-center overflow-hidden text-[9px] font-medium text-white/90'
  return (
    <div aria-label="Ramps" className="flex h-3 w-full overflow-hidden rounded-sm bg-[var(--bg-3)]">
      <div className={part} style={{ width: `${inPct}%`, background: ramp }}>
        {inPct > 12 ? 'in' : null}
      </div>
      <div className={part} style={{ width: `${holdPct}%`, background: color }}>
        {holdPct > 18 ? 'hold' : null}
      </div>
      <div className={part} style={{ width: `${outPct}%`, background: ramp }}>
        {outPct > 12 ? 'out' : null}
      </div>
    </div>
  )
}
