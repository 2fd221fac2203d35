import { clamp } from '@/model/math'
import type { TextCounter } from '@/model/project'
import { motionEasing } from '../easingMaps'

// The number formatter throws outside 0–20 fraction digits; stored values may lie anywhere.
const fractionDigits = (decimals: number | undefined) => {
  const d = Math.trunc(decimals ?? 0)
  return Number.isFinite(d) ? clamp(d, 0, 20) : 0
}

// Building a number format is far dearer than using one, and a counter is formatted on every frame
// of every card, player and export: each of the 42 possible formats is built once.
const formats = new Map<string, Intl.NumberFormat>()
function numberFormat(digits: number, grouping: boolean): Intl.NumberFormat {
  const key = `${digits}:${grouping}`
  let format = formats.get(key)
  if (!format) {
    format = new Intl.NumberFormat('en-US', { minimumFractionDigits: digits, maximumFractionDigits: digits, useGrouping: grouping })
    formats.set(key, format)
  }
  return format
}

/** `value` in the en-US number format with the counter's decimals, grouping, prefix and suffix. */
export function formatCounterValue(value: number, counter: TextCounter): string {
  const number = numberFormat(fractionDigits(counter.decimals), counter.separator !== false).format(value)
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
