import type { EasingName } from '@/model/project'
import { SelectField } from './SelectField'
import { EASING_OPTIONS } from '@/editor/session'

/** The "Easing" drop-down; `prefix` goes before each name where the list reads as a phrase. */
export function EasingField({ value, onChange, prefix = '' }: { value: EasingName; onChange(easing: EasingName): void; prefix?: string }) {
  return <SelectField<EasingName> label="Easing" value={value} options={EASING_OPTIONS.map((e) => ({ value: e, label: `${prefix}${e}` }))} onChange={onChange} />
}
