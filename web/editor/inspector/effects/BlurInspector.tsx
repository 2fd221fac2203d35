import type { BlurLayer, Layer } from '@/model/project'
import { EDIT_RANGES } from '@/model/editRanges'
import { round } from '@/model/math'
import { SliderField } from '@/ui'
import { InspectorNote } from '../fields/InspectorSection'
import { pxText } from '../format'
import { IntroOutroEditors } from '../IntroOutroEditors'
import { CornerRadiusField, SizeFields } from './BoxFields'

export function BlurInspector({ layer, fps, onPatch }: { layer: BlurLayer; fps: number; onPatch(patch: Partial<Layer>): void }) {
  const r = EDIT_RANGES.blur.blurRadius
  return (
    <div className="flex flex-col gap-4">
      <SliderField label="Blur radius" value={layer.blurRadius} min={r.min} max={r.max} step={1} display={pxText(layer.blurRadius)} onChange={(v) => onPatch({ blurRadius: round(v) })} />
      <SizeFields layer={layer} onPatch={onPatch}>
        <CornerRadiusField layer={layer} onPatch={onPatch} />
      </SizeFields>
      <InspectorNote>
        Blur uses backdrop-filter — it picks up everything underneath. Move the layer in the canvas (drag) or the timeline to position the effect.
      </InspectorNote>
      <IntroOutroEditors intro={layer.intro} outro={layer.outro} fps={fps} limit={layer.durationInFrames} onPatch={onPatch} />
    </div>
  )
}
