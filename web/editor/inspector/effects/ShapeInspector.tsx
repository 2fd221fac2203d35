import type { Layer, ShapeLayer } from '@/model/project'
import { EDIT_RANGES } from '@/model/editRanges'
import { round } from '@/model/math'
import { SliderField } from '@/ui'
import { ColorField } from '../fields/ColorField'
import { InspectorNote } from '../fields/InspectorSection'
import { Segmented } from '../fields/Segmented'
import { percentText, pxText } from '../format'
import { IntroOutroEditors } from '../IntroOutroEditors'
import { CornerRadiusField, SizeFields } from './BoxFields'

const S = EDIT_RANGES.shape
type ModeChoice = 'shape' | 'focus' | 'magnify'
const MODES = [
  { value: 'shape', label: 'Shape', title: 'Plain shape.' },
  { value: 'focus', label: 'Focus', title: 'Darken/blur the area outside the shape.' },
  { value: 'magnify', label: 'Magnify', title: 'Magnify (loupe) — coming soon, requires composition-level rendering.', disabled: true },
] as const

export function ShapeInspector({ layer, fps, onPatch }: { layer: ShapeLayer; fps: number; onPatch(patch: Partial<Layer>): void }) {
  // a document written elsewhere may carry a mode this editor cannot draw yet
  const stored = (layer.mode ?? 'shape') as ModeChoice
  const darken = layer.focusDarken ?? 0.5
  const blur = layer.focusBlur ?? 0
  return (
    <div className="flex flex-col gap-4">
      <Segmented<ModeChoice> label="Mode" options={MODES} value={stored} onChange={(mode) => mode !== 'magnify' && onPatch({ mode })} />
      {stored === 'magnify' ? <InspectorNote>Magnify mode is not implemented yet. Falling back to plain shape.</InspectorNote> : null}
      {stored === 'focus' ? (
        <>
          <SliderField label="Outside darken" value={darken} min={0} max={1} step={0.05} display={percentText(darken)} unitFactor={0.01} onChange={(focusDarken) => onPatch({ focusDarken })} />
          <SliderField label="Outside blur" value={blur} min={S.focusBlur.min} max={S.focusBlur.max} step={1} display={`${round(blur)}px`} onChange={(v) => onPatch({ focusBlur: round(v) })} />
        </>
      ) : (
        <ColorField label="Fill color" value={layer.fillColor} onChange={(fillColor) => onPatch({ fillColor })} />
      )}
      <SliderField label="Opacity" value={layer.fillOpacity} min={0} max={1} step={0.05} display={percentText(layer.fillOpacity)} unitFactor={0.01} onChange={(fillOpacity) => onPatch({ fillOpacity })} />
      <SizeFields layer={layer} onPatch={onPatch}>
        <CornerRadiusField layer={layer} ellipse={layer.shape === 'ellipse'} onPatch={onPatch} />
      </SizeFields>
      <SliderField label="Border" value={layer.borderWidth} min={S.borderWidth.min} max={S.borderWidth.max} step={1} display={pxText(layer.borderWidth)} onChange={(v) => onPatch({ borderWidth: round(v) })} />
      {layer.borderWidth > 0 ? <ColorField label="Border color" value={layer.borderColor} onChange={(borderColor) => onPatch({ borderColor })} /> : null}
      <IntroOutroEditors intro={layer.intro} outro={layer.outro} fps={fps} limit={layer.durationInFrames} onPatch={onPatch} />
    </div>
  )
}
