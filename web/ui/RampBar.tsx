/** Widths in percent of a segment's ramp in, hold and ramp out. */
export function rampBarParts(rampIn: number, rampOut: number, length: number): { in: number; hold: number; out: number } {
  const span = Math.max(1, length)
  const inPct = (rampIn / span) * 100
  const outPct = (rampOut / span) * 100
  return { in: inPct, hold: Math.max(0, 100 - inPct - outPct), out: outPct }
}

/** A 12 px strip showing a timed segment's ramps (faded) around its hold (full colour). */
export function RampBar({ rampIn, rampOut, length, color }: { rampIn: number; rampOut: number; length: number; color: string }) {
  const parts = rampBarParts(rampIn, rampOut, length)
  const faded = `color-mix(in srgb, ${color} 70%, transparent)`
  const label = 'flex h-full items-center justify-center overflow-hidden text-[9px] font-medium text-white/90'
  return (
    <div aria-hidden className="flex h-3 w-full overflow-hidden rounded-sm bg-[var(--bg-3)]">
      <span className={label} style={{ width: `${parts.in}%`, background: faded }}>
        {parts.in > 12 ? 'in' : null}
      </span>
      <span className={label} style={{ width: `${parts.hold}%`, background: color }}>
        {parts.hold > 18 ? 'hold' : null}
      </span>
      <span className={label} style={{ width: `${parts.out}%`, background: faded }}>
        {parts.out > 12 ? 'out' : null}
      </span>
    </div>
  )
}
