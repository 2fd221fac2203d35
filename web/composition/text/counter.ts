import { clamp } from '@/model/math'
import type { TextCounter } from '@/model/project'
import { motionEasing } from '../easingMaps'

// The number formatter throws outside 0–20 fraction digits; stored values may lie anywhere.
const fractionDigits = (decimals: number | undefined) => {
  const d = Math.trunc(decimals ?? 0)
  return Number.isFinite(d) ? clamp(d, 0, 20) : 0
}

/** `value` in the en-US number format with the counter's decimals, grouping, prefix and suffix. */
export function formatCounterValue(value: number, counter: TextCounter): string {
  const digits = fractionDigits(counter.decimals)
  const number = value.toLocaleString('en-US', {
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
    useGrouping: counter.separator !== false,
  })
  return `${counter.prefix ?? ''}${number}${counter.suffix ?? ''}`
}

/** The counter's text at the text layer's local frame `frame`. */
export function counterTextAt(counter: TextCounter, frame: number): string {
  const delay = counter.delayFrames ?? 0
  const length = Math.max(1, counter.durationInFrames)
  const p = clamp((frame - delay) / length, 0, 1)
  const eased = motionEasing(counter.easing ?? 'easeOut')(p)
  return formatCounterValue(counter.from + (counter.to - counter.from) * eased, counter)
}
