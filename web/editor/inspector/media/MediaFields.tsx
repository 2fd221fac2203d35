import type { VideoLayer } from '@/model/project'
import { EDIT_RANGES } from '@/model/editRanges'
import { round } from '@/model/math'
import { SliderField } from '@/ui'
import { timesText, truncatedPercentText } from '../format'

const R = EDIT_RANGES.video

/** "Start offset", "Opacity" and "Size" of a video or a screen recording. */
export function MediaFields({ layer, onPatch }: { layer: Pick<VideoLayer, 'trimStartFrame' | 'opacity' | 'scale'>; onPatch(patch: Partial<VideoLayer>): void }) {
  return (
    <>
      <SliderField
        label="Start offset"
        value={layer.trimStartFrame}
        min={R.trimStartFrame.min}
        max={R.trimStartFrame.max}
        step={1}
        display={`${layer.trimStartFrame}f`}
        onChange={(v) => onPatch({ trimStartFrame: Math.max(0, round(v)) })}
      />
      <SliderField
        label="Opacity"
        value={layer.opacity}
        min={0}
        max={1}
        step={0.05}
        display={truncatedPercentText(layer.opacity)}
        unitFactor={0.01}
        onChange={(opacity) => onPatch({ opacity })}
      />
      <SliderField label="Size" value={layer.scale} min={R.scale.min} max={R.scale.max} step={0.05} display={timesText(layer.scale)} onChange={(scale) => onPatch({ scale })} />
    </>
  )
}
