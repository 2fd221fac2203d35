import type { ClickStyleKind, CursorPreset, Layer, ScreenRecordingLayer } from '@/model/project'
import { EDIT_RANGES } from '@/model/editRanges'
import { round } from '@/model/math'
import { useProjectStore } from '@/store/useProjectStore'
import { SliderField } from '@/ui'
import { CheckRow } from '../fields/CheckRow'
import { ColorField } from '../fields/ColorField'
import { InspectorBox } from '../fields/InspectorSection'
import { SelectField } from '../fields/SelectField'
import { secondsText } from '../format'
import { CLICK_STYLE_OPTIONS, CURSOR_PRESET_OPTIONS, clickDurationMax } from './mediaLogic'
import { MediaFields } from './MediaFields'

const C = EDIT_RANGES.cursor
const px = (v: number) => `${round(v)}px`

function ReadOnlyRow({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex items-center justify-between text-[12px]">
      <dt className="text-[var(--text-3)]">{label}</dt>
      <dd className="tabular-nums text-[var(--text-1)]">{value}</dd>
    </div>
  )
}

/** A recording of the screen: the picture, its synthetic cursor and its click marks. */
export function ScreenRecordingInspector({ layer, fps, onPatch }: { layer: ScreenRecordingLayer; fps: number; onPatch(patch: Partial<Layer>): void }) {
  const patchCursor = useProjectStore((s) => s.patchScreenRecordingCursor)
  const patchClicks = useProjectStore((s) => s.patchScreenRecordingClicks)
  const cursor = layer.cursor
  const clicks = layer.clicks
  return (
    <div className="flex flex-col gap-4">
      <MediaFields layer={layer} onPatch={onPatch} />
      <InspectorBox title="Cursor">
        <CheckRow title="Show synthetic cursor" checked={cursor.visible} onChange={(visible) => patchCursor(layer.id, { visible })} />
        <SelectField<CursorPreset> label="Style" value={cursor.preset} options={CURSOR_PRESET_OPTIONS} onChange={(preset) => patchCursor(layer.id, { preset })} />
        <ColorField label="Color" value={cursor.color ?? '#ffffff'} onChange={(color) => patchCursor(layer.id, { color })} />
        <SliderField label="Size" value={cursor.sizePx} min={C.sizePx.min} max={C.sizePx.max} step={1} display={px(cursor.sizePx)} onChange={(v) => patchCursor(layer.id, { sizePx: round(v) })} />
        <SliderField label="Offset X" value={cursor.offsetX} min={C.offsetX.min} max={C.offsetX.max} step={1} display={px(cursor.offsetX)} onChange={(v) => patchCursor(layer.id, { offsetX: round(v) })} />
        <SliderField label="Offset Y" value={cursor.offsetY} min={C.offsetY.min} max={C.offsetY.max} step={1} display={px(cursor.offsetY)} onChange={(v) => patchCursor(layer.id, { offsetY: round(v) })} />
        <SliderField label="Smoothing" value={cursor.smoothing} min={0} max={1} step={0.05} display={cursor.smoothing.toFixed(2)} onChange={(smoothing) => patchCursor(layer.id, { smoothing })} />
      </InspectorBox>
      <InspectorBox title="Clicks">
        <SelectField<ClickStyleKind> label="Style" value={clicks.style} options={CLICK_STYLE_OPTIONS} onChange={(style) => patchClicks(layer.id, { style })} />
        <ColorField label="Color" value={clicks.color} onChange={(color) => patchClicks(layer.id, { color })} />
        <SliderField
          label="Size"
          value={clicks.size}
          min={EDIT_RANGES.clicks.size.min}
          max={EDIT_RANGES.clicks.size.max}
          step={1}
          display={px(clicks.size)}
          onChange={(v) => patchClicks(layer.id, { size: round(v) })}
        />
        <SliderField
          label="Duration"
          value={clicks.durationFrames}
          min={4}
          max={clickDurationMax(fps)}
          step={1}
          display={secondsText(clicks.durationFrames, fps)}
          unitFactor={fps}
          onChange={(v) => patchClicks(layer.id, { durationFrames: Math.max(4, round(v)) })}
        />
      </InspectorBox>
      <InspectorBox title="Recording">
        <dl className="flex flex-col gap-1.5">
          <ReadOnlyRow label="Source size" value={`${layer.recordedWidth} × ${layer.recordedHeight}`} />
          <ReadOnlyRow label="Source fps" value={String(layer.recordedFps)} />
          <ReadOnlyRow label="Duration" value={secondsText(layer.durationInFrames, fps)} />
        </dl>
      </InspectorBox>
    </div>
  )
}
