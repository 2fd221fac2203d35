import { ChipGroup } from '@/ui'

type Choice = 'inherit' | 'on' | 'off'

export interface SegmentParallaxChoiceProps {
  /** The segment's own setting; absent follows the device. */
  parallax: boolean | undefined
  deviceParallax: boolean
  onChange(parallax: boolean | undefined): void
}

/** Whether the background moves against the camera during this segment. */
export function SegmentParallaxChoice({ parallax, deviceParallax, onChange }: SegmentParallaxChoiceProps) {
  const value: Choice = parallax === undefined ? 'inherit' : parallax ? 'on' : 'off'
  return (
    <div title="Background parallax" className="flex flex-col gap-1">
      <span className="text-[11px] font-medium text-[var(--text-2)]">Background parallax</span>
      <ChipGroup<Choice>
        label="Background parallax"
        value={value}
        chips={[
          { value: 'inherit', label: `Inherit (${deviceParallax ? 'on' : 'off'})` },
          { value: 'on', label: 'Parallax on' },
          { value: 'off', label: 'Parallax off' },
        ]}
        onChange={(choice) => onChange(choice === 'inherit' ? undefined : choice === 'on')}
      />
    </div>
  )
}
