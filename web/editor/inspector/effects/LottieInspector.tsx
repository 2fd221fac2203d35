import type { Layer, LottieLayer } from '@/model/project'
import { EDIT_RANGES } from '@/model/editRanges'
import { BUILT_IN_LOTTIES } from '@/editor/session'
import { SliderField } from '@/ui'
import { CheckRow } from '../fields/CheckRow'
import { InspectorNote } from '../fields/InspectorSection'
import { Segmented } from '../fields/Segmented'
import { SelectField } from '../fields/SelectField'
import { IntroOutroEditors } from '../IntroOutroEditors'
import { SizeFields } from './BoxFields'
import { LOTTIE_CUSTOM_OPTION, lottieSourcePatch, lottieSourceValue } from './effectLogic'
import { openLottieLibrarySite } from './openLottieLibrarySite'

const DIRECTIONS = [
  { value: 1, label: 'Forward' },
  { value: -1, label: 'Reverse' },
] as const

export function LottieInspector({ layer, fps, onPatch }: { layer: LottieLayer; fps: number; onPatch(patch: Partial<Layer>): void }) {
  const imported = layer.animationData !== undefined
  const options = [
    ...BUILT_IN_LOTTIES.map((l) => ({ value: l.src, label: l.name })),
    { value: LOTTIE_CUSTOM_OPTION, label: imported ? 'Imported file' : 'Custom URL…' },
  ]
  const speed = EDIT_RANGES.lottie.speed
  return (
    <div className="flex flex-col gap-4">
      <SelectField
        label="Animation"
        value={lottieSourceValue(layer, BUILT_IN_LOTTIES)}
        options={options}
        onChange={(value) => {
          const patch = lottieSourcePatch(value, BUILT_IN_LOTTIES)
          if (patch) onPatch(patch)
        }}
      />
      {imported ? (
        <InspectorNote>Using an imported Lottie file. Pick a preset above to replace it.</InspectorNote>
      ) : (
        <label className="flex flex-col gap-1.5 text-[11px] font-medium text-[var(--text-2)]">
          Source URL
          <input
            value={layer.src}
            placeholder="https://example.com/animation.json"
            spellCheck={false}
            onChange={(e) => onPatch({ src: e.target.value, animationData: undefined })}
            onKeyDown={(e) => e.stopPropagation()}
            className="h-7 rounded border border-[var(--border-default)] bg-[var(--bg-2)] px-2 font-mono text-[11px] text-[var(--text-1)] outline-none focus:border-[var(--k-primary)]"
          />
        </label>
      )}
      <SliderField label="Speed" value={layer.speed} min={speed.min} max={speed.max} step={0.1} display={`${layer.speed.toFixed(1)}x`} onChange={(v) => onPatch({ speed: v })} />
      <Segmented<1 | -1> label="Direction" options={DIRECTIONS} value={layer.direction} onChange={(direction) => onPatch({ direction })} />
      <CheckRow title="Loop" checked={layer.loop} onChange={(loop) => onPatch({ loop })} />
      <SizeFields layer={layer} onPatch={onPatch} />
      <InspectorNote>
        Drag on the canvas to position. Remote URLs must point directly at a Lottie JSON file (and allow cross-origin loading).
      </InspectorNote>
      <button type="button" onClick={() => void openLottieLibrarySite()} className="self-start text-[12px] font-medium text-[var(--k-primary)] hover:underline">
        Browse free animations on LottieFiles ↗
      </button>
      <IntroOutroEditors intro={layer.intro} outro={layer.outro} fps={fps} limit={layer.durationInFrames} onPatch={onPatch} />
    </div>
  )
}
