import { useId } from 'react'
import { round } from '@/model/math'
import type { TextCounter } from '@/model/project'
import { SliderField } from '@/ui'
import { formatCounterValue } from '@/composition/text/counter'
import { counterDurationRange } from '@/model/editRanges'
import { secondsText } from '../format'
import { counterDecimals, counterNumber } from './textInspectorLogic'

function TextInput({ label, value, placeholder, type = 'text', onChange }: { label: string; value: string; placeholder?: string; type?: string; onChange(text: string): void }) {
  const id = useId()
  return (
    <div className="flex min-w-0 flex-col gap-1">
      <label htmlFor={id} className="text-[11px] font-medium text-[var(--text-2)]">
        {label}
      </label>
      <input
        id={id}
        type={type}
        value={value}
        placeholder={placeholder}
        onChange={(e) => onChange(e.target.value)}
        onKeyDown={(e) => e.stopPropagation()}
        className="h-7 min-w-0 rounded border border-[var(--border-default)] bg-[var(--bg-2)] px-2 text-[12px] text-[var(--text-1)] tabular-nums outline-none focus:border-[var(--k-primary)]"
      />
    </div>
  )
}

/** The counting number's settings; each change keeps the counter's other keys. */
export function CounterEditor({ counter, fps, onChange }: { counter: TextCounter; fps: number; onChange(patch: Partial<TextCounter>): void }) {
  const range = counterDurationRange(fps)
  return (
    <div className="flex flex-col gap-3">
      <div className="grid grid-cols-2 gap-2">
        <TextInput label="From" type="number" value={String(counter.from)} onChange={(t) => onChange({ from: counterNumber(t) })} />
        <TextInput label="To" type="number" value={String(counter.to)} onChange={(t) => onChange({ to: counterNumber(t) })} />
        <TextInput label="Prefix" placeholder="$" value={counter.prefix ?? ''} onChange={(prefix) => onChange({ prefix })} />
        <TextInput label="Suffix" placeholder="%" value={counter.suffix ?? ''} onChange={(suffix) => onChange({ suffix })} />
        <TextInput label="Decimals" type="number" value={String(counter.decimals ?? 0)} onChange={(t) => onChange({ decimals: counterDecimals(t) })} />
        <label className="flex items-end gap-2 pb-1.5 text-[12px] text-[var(--text-1)]">
          <input
            type="checkbox"
            aria-label="Thousands"
            checked={counter.separator !== false}
            onChange={(e) => onChange({ separator: e.target.checked })}
            className="size-3.5 accent-[var(--k-primary)]"
          />
          <span className="flex flex-col">
            <span className="text-[11px] font-medium text-[var(--text-2)]">Thousands</span>
            1,000
          </span>
        </label>
      </div>
      <SliderField
        label="Count duration"
        value={counter.durationInFrames}
        min={range.min}
        max={range.max}
        step={1}
        display={secondsText(counter.durationInFrames, fps)}
        unitFactor={fps}
        onChange={(v) => onChange({ durationInFrames: round(v) })}
      />
      <div className="flex items-center justify-between rounded-md border border-[var(--border-subtle)] bg-[var(--bg-2)] px-3 py-2">
        <span className="text-[11px] text-[var(--text-3)]">Ends at</span>
        <span className="text-[15px] font-semibold tabular-nums text-[var(--text-1)]">{formatCounterValue(counter.to, counter)}</span>
      </div>
    </div>
  )
}
