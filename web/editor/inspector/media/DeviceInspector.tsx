import type { DeviceLayer, DeviceMockupId, DeviceShadow, Layer, Resolution } from '@/model/project'
import { EDIT_RANGES, devicePositionRanges } from '@/model/editRanges'
import { round } from '@/model/math'
import { DEVICE_MOCKUPS } from '@/composition/devices/deviceMockups'
import { Button, SliderField } from '@/ui'
import { CheckRow } from '../fields/CheckRow'
import { InspectorNote } from '../fields/InspectorSection'
import { SelectField } from '../fields/SelectField'
import { timesText } from '../format'
import { IntroOutroEditors } from '../IntroOutroEditors'
import { DEVICE_SHADOW_OPTIONS, hasNotch, isOffCanvas } from './mediaLogic'

const MOCKUP_OPTIONS = Object.values(DEVICE_MOCKUPS).map((m) => ({ value: m.id, label: m.name }))
const R = EDIT_RANGES.device

export interface DeviceInspectorProps {
  layer: DeviceLayer
  fps: number
  resolution: Resolution
  onPatch(patch: Partial<Layer>): void
}

/** The mockup, its place on the canvas, its look and its entrance and exit. */
export function DeviceInspector({ layer, fps, resolution, onPatch }: DeviceInspectorProps) {
  const range = devicePositionRanges(resolution, layer)
  const hasLid = DEVICE_MOCKUPS[layer.mockup]?.base !== undefined
  return (
    <div className="flex flex-col gap-4">
      <SelectField<DeviceMockupId> label="Device" value={layer.mockup} options={MOCKUP_OPTIONS} onChange={(mockup) => onPatch({ mockup })} />
      <SliderField label="Size" value={layer.scale} min={R.scale.min} max={R.scale.max} step={0.05} display={timesText(layer.scale)} onChange={(scale) => onPatch({ scale })} />
      <div className="flex items-center justify-between">
        <span className="text-[11px] font-semibold tracking-wider text-[var(--text-3)] uppercase">Position</span>
        <Button size="sm" variant="ghost" onClick={() => onPatch({ x: 0, y: 0 })}>
          Recenter
        </Button>
      </div>
      {isOffCanvas(layer, resolution) ? (
        <InspectorNote tone="warning">
          This device is off-canvas. Use Recenter, or animate its entrance with an Intro slide effect below instead of moving it out of frame.
        </InspectorNote>
      ) : null}
      <SliderField label="Position X" value={layer.x} min={range.x.min} max={range.x.max} step={1} display={`${round(layer.x)} px`} onChange={(v) => onPatch({ x: round(v) })} />
      <SliderField label="Position Y" value={layer.y} min={range.y.min} max={range.y.max} step={1} display={`${round(layer.y)} px`} onChange={(v) => onPatch({ y: round(v) })} />
      <SliderField
        label="Vertical tilt"
        value={layer.tilt.x}
        min={R.tiltX.min}
        max={R.tiltX.max}
        step={1}
        display={`${round(layer.tilt.x)}°`}
        onChange={(v) => onPatch({ tilt: { ...layer.tilt, x: round(v) } })}
      />
      <SliderField
        label="Side tilt"
        value={layer.tilt.y}
        min={R.tiltY.min}
        max={R.tiltY.max}
        step={1}
        display={`${round(layer.tilt.y)}°`}
        onChange={(v) => onPatch({ tilt: { ...layer.tilt, y: round(v) } })}
      />
      <SelectField<DeviceShadow> label="Shadow" value={layer.shadow} options={DEVICE_SHADOW_OPTIONS} onChange={(shadow) => onPatch({ shadow })} />
      <CheckRow
        title="Parallax background"
        hint="Background drifts opposite to the camera. Per-motion override available."
        checked={layer.parallax !== false}
        onChange={(parallax) => onPatch({ parallax })}
      />
      <CheckRow
        title="Motion blur"
        hint="Directional blur that scales with camera speed during moves."
        checked={layer.motionBlur === true}
        onChange={(motionBlur) => onPatch({ motionBlur })}
      />
      {hasNotch(layer.mockup) ? (
        <CheckRow
          title="Hide Dynamic Island"
          hint="Hides the front-camera capsule for cleaner shots."
          checked={layer.hideNotch === true}
          onChange={(hideNotch) => onPatch({ hideNotch })}
        />
      ) : null}
      <IntroOutroEditors intro={layer.intro} outro={layer.outro} fps={fps} limit={layer.durationInFrames} onPatch={onPatch} hasLid={hasLid} />
    </div>
  )
}
