import { AlignCenter, AlignLeft, AlignRight, Box, Hash, Move, Palette, Play, Sparkles, Type } from 'lucide-react'
import type { Resolution, TextAlign, TextGranularity, TextLayer } from '@/model/project'
import { round } from '@/model/math'
import { EDIT_RANGES } from '@/model/editRanges'
import { TEXT_FONTS } from '@/model/fonts'
import { TEXT_GRADIENTS, TEXT_STYLE_PRESETS, textGradientPatch } from '@/model/presets/textPresets'
import { TEXT_GRANULARITIES } from '@/composition/text/textAnimations'
import { useProjectStore } from '@/store/useProjectStore'
import { Button, SliderField, cn } from '@/ui'
import { ColorField } from '../fields/ColorField'
import { Fold } from '../fields/Fold'
import { InspectorNote, InspectorSection } from '../fields/InspectorSection'
import { Segmented } from '../fields/Segmented'
import { degText, percentText, secondsText, timesText } from '../format'
import { CounterEditor } from './CounterEditor'
import { PositionPad } from './PositionPad'
import { QuickStyleCard } from './QuickStyleCard'
import { TextAnimationEditor } from './TextAnimationEditor'
import { TextPreview } from './TextPreview'
import {
  FONT_WEIGHTS,
  TEXT_CASE_OPTIONS,
  TEXT_COLOR_SWATCHES,
  TEXT_SHADOW_OPTIONS,
  TEXT_SIZE_PRESETS,
  counterTogglePatch,
  halfSize,
  patchCounter,
  positionPresets,
  textEditPatch,
} from './textInspectorLogic'

export interface TextInspectorProps {
  layer: TextLayer
  fps: number
  resolution: Resolution
  activeTab: string | undefined
  onTabChange(tab: string): void
}

const R = EDIT_RANGES.textStyle
const T = EDIT_RANGES.text
const GRANULARITY_CAPTIONS: Record<TextGranularity, string> = { whole: 'All', word: 'Words', letter: 'Letters' }
const ALIGNMENTS: { value: TextAlign; icon: typeof AlignLeft }[] = [
  { value: 'left', icon: AlignLeft },
  { value: 'center', icon: AlignCenter },
  { value: 'right', icon: AlignRight },
]
const px = (v: number) => `${round(v)}px`

function ChoiceButton({ on, onClick, children, title, style }: { on: boolean; onClick(): void; children: React.ReactNode; title?: string; style?: React.CSSProperties }) {
  return (
    <button
      type="button"
      title={title}
      aria-pressed={on}
      onClick={onClick}
      style={style}
      className={cn(
        'h-7 rounded-md border px-2 text-[11px] font-medium transition-colors',
        on ? 'border-[var(--text-1)] bg-[var(--text-1)] text-[var(--bg-0)]' : 'border-[var(--border-subtle)] text-[var(--text-2)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)]',
      )}
    >
      {children}
    </button>
  )
}

const monoInput =
  'h-7 w-full rounded border border-[var(--border-default)] bg-[var(--bg-2)] px-2 font-mono text-[11px] text-[var(--text-1)] outline-none focus:border-[var(--k-primary)]'

/** Everything about a text layer: words, counter, looks, placement and animation. */
export function TextInspector({ layer, fps, resolution, activeTab, onTabChange }: TextInspectorProps) {
  const updateLayer = useProjectStore((s) => s.updateLayer)
  const patch = (p: Partial<TextLayer>) => updateLayer(layer.id, p)
  const half = halfSize(resolution)

  return (
    <div className="flex flex-col gap-6">
      <TextPreview layer={layer} />

      <InspectorSection title="Text" icon={Type}>
        <textarea
          aria-label="Text"
          rows={3}
          placeholder="Your text"
          value={layer.text}
          onChange={(e) => patch(textEditPatch(e.target.value))}
          onKeyDown={(e) => e.stopPropagation()}
          className="resize-y rounded-md border border-[var(--border-default)] bg-[var(--bg-2)] px-2 py-1.5 text-[13px] text-[var(--text-1)] outline-none focus:border-[var(--k-primary)]"
        />
        <div className="grid grid-cols-3 gap-1">
          {TEXT_SIZE_PRESETS.map((p) => (
            <Button key={p.label} size="sm" variant="secondary" onClick={() => patch(p.patch)}>
              {p.label}
            </Button>
          ))}
        </div>
      </InspectorSection>

      <InspectorSection title="Counter" icon={Hash}>
        <label className="flex items-center gap-2 text-[12px] font-medium text-[var(--text-1)]">
          <input
            type="checkbox"
            checked={layer.counter !== undefined}
            onChange={(e) => patch(counterTogglePatch(e.target.checked, layer.durationInFrames))}
            className="size-3.5 accent-[var(--k-primary)]"
          />
          Animate as counter
        </label>
        {layer.counter ? (
          <CounterEditor counter={layer.counter} fps={fps} onChange={(c) => patch(patchCounter(layer.counter!, c))} />
        ) : (
          <InspectorNote>
            Count from a start value to a target while the layer is on screen — e.g. 0 → 98 with a “%” suffix. The text above is ignored while this is on.
          </InspectorNote>
        )}
      </InspectorSection>

      <InspectorSection title="Quick styles" icon={Sparkles}>
        <div className="grid grid-cols-2 gap-2">
          {TEXT_STYLE_PRESETS.map((p) => (
            <QuickStyleCard key={p.id} preset={p} layer={layer} selected={layer.stylePreset === p.id} onPick={() => patch(p.patch)} />
          ))}
        </div>
      </InspectorSection>

      <InspectorSection title="Color and font" icon={Palette}>
        <div role="group" aria-label="Fonts" className="grid grid-cols-2 gap-1.5">
          {TEXT_FONTS.map((f) => (
            <button
              key={f.id}
              type="button"
              aria-pressed={layer.fontFamily === f.stack}
              aria-label={f.name}
              onClick={() => patch({ fontFamily: f.stack })}
              className={cn(
                'flex items-center gap-2 rounded-md border px-2 py-1.5 text-left',
                layer.fontFamily === f.stack ? 'border-[var(--k-primary)] bg-[var(--k-primary-soft)]' : 'border-[var(--border-subtle)] hover:bg-[var(--bg-3)]',
              )}
            >
              <span className="text-[18px] leading-none font-extrabold text-[var(--text-1)]" style={{ fontFamily: f.stack }}>
                Ag
              </span>
              <span className="flex min-w-0 flex-col">
                <span className="truncate text-[11px] font-medium text-[var(--text-1)]">{f.name}</span>
                <span className="truncate text-[10px] text-[var(--text-3)]">{f.tone}</span>
              </span>
            </button>
          ))}
        </div>
        <div className="flex flex-col gap-1.5">
          <span className="text-[11px] font-medium text-[var(--text-2)]">Weight</span>
          <div role="group" aria-label="Weight" className="grid grid-cols-7 gap-1">
            {FONT_WEIGHTS.map((w) => (
              <ChoiceButton key={w} on={layer.fontWeight === w} onClick={() => patch({ fontWeight: w })} style={{ fontWeight: w }}>
                {w}
              </ChoiceButton>
            ))}
          </div>
        </div>
        <SliderField label="Size" value={layer.fontSize} min={R.fontSize.min} max={R.fontSize.max} step={2} display={px(layer.fontSize)} onChange={(v) => patch({ fontSize: round(v) })} />
        <SliderField label="Line height" value={layer.lineHeight} min={R.lineHeight.min} max={R.lineHeight.max} step={0.05} display={layer.lineHeight.toFixed(2)} onChange={(lineHeight) => patch({ lineHeight })} />
        <SliderField
          label="Letter spacing"
          value={layer.letterSpacing}
          min={R.letterSpacing.min}
          max={R.letterSpacing.max}
          step={0.5}
          display={`${layer.letterSpacing.toFixed(1)}px`}
          onChange={(letterSpacing) => patch({ letterSpacing })}
        />
        <SliderField
          label="Text opacity"
          value={layer.textOpacity}
          min={0}
          max={1}
          step={0.02}
          display={percentText(layer.textOpacity)}
          unitFactor={0.01}
          onChange={(textOpacity) => patch({ textOpacity })}
        />
        <Segmented label="Case" options={TEXT_CASE_OPTIONS} value={layer.textTransform} onChange={(textTransform) => patch({ textTransform })} />
        <div role="group" aria-label="Colour swatches" className="grid grid-cols-8 gap-1">
          {TEXT_COLOR_SWATCHES.map((c) => (
            <button
              key={c}
              type="button"
              title={c}
              aria-label={c}
              aria-pressed={layer.color.toLowerCase() === c}
              onClick={() => patch({ color: c })}
              className={cn('aspect-square rounded-md border border-white/10', layer.color.toLowerCase() === c && 'ring-2 ring-[var(--k-primary)] ring-offset-1 ring-offset-[var(--bg-1)]')}
              style={{ background: c }}
            />
          ))}
        </div>
        <ColorField label="Color" value={layer.color} onChange={(color) => patch({ color })} />
        <div className="flex flex-col gap-1.5">
          <span className="text-[11px] font-medium text-[var(--text-2)]">Alignment</span>
          <div role="group" aria-label="Alignment" className="grid grid-cols-3 gap-1">
            {ALIGNMENTS.map(({ value, icon: Icon }) => (
              <ChoiceButton key={value} title={value} on={layer.align === value} onClick={() => patch({ align: value })}>
                <Icon aria-label={value} className="mx-auto size-3.5" />
              </ChoiceButton>
            ))}
          </div>
        </div>
        <Fold title="Advanced type controls">
          <label className="flex flex-col gap-1.5 text-[11px] font-medium text-[var(--text-2)]">
            Custom font stack
            <input
              className={monoInput}
              placeholder="CSS font-family"
              value={layer.fontFamily}
              onChange={(e) => patch({ fontFamily: e.target.value })}
              onKeyDown={(e) => e.stopPropagation()}
            />
          </label>
        </Fold>
      </InspectorSection>

      <InspectorSection title="Transform" icon={Box}>
        <SliderField label="Scale" value={layer.scale ?? 1} min={T.scale.min} max={T.scale.max} step={0.05} display={timesText(layer.scale ?? 1)} onChange={(scale) => patch({ scale })} />
        <SliderField label="Rotation" value={layer.rotateZ} min={T.rotateZ.min} max={T.rotateZ.max} step={1} display={degText(layer.rotateZ)} onChange={(v) => patch({ rotateZ: round(v) })} />
        <Fold title="3D tilt (optional)">
          <SliderField label="Vertical tilt" value={layer.rotateX} min={T.rotateX.min} max={T.rotateX.max} step={1} display={degText(layer.rotateX)} onChange={(v) => patch({ rotateX: round(v) })} />
          <SliderField label="Side tilt" value={layer.rotateY} min={T.rotateY.min} max={T.rotateY.max} step={1} display={degText(layer.rotateY)} onChange={(v) => patch({ rotateY: round(v) })} />
        </Fold>
        <Button size="sm" variant="secondary" onClick={() => patch({ scale: 1, rotateX: 0, rotateY: 0, rotateZ: 0 })}>
          Reset transform
        </Button>
      </InspectorSection>

      <InspectorSection title="Effects" icon={Sparkles}>
        <div className="flex flex-col gap-1.5">
          <span className="text-[11px] font-medium text-[var(--text-2)]">Text gradient</span>
          <div role="group" aria-label="Text gradient" className="grid grid-cols-3 gap-1.5">
            {TEXT_GRADIENTS.map((g) => (
              <button
                key={g.id}
                type="button"
                aria-pressed={layer.textGradient === g.id}
                onClick={() => patch(textGradientPatch(g))}
                className={cn(
                  'flex flex-col gap-1 rounded-md border p-1 text-left',
                  layer.textGradient === g.id ? 'border-[var(--k-primary)]' : 'border-[var(--border-subtle)] hover:bg-[var(--bg-3)]',
                )}
              >
                <span
                  aria-hidden
                  className="h-7 rounded"
                  style={{
                    background: g.id === 'none' ? 'linear-gradient(135deg, #f4f4f5, #f4f4f5)' : `linear-gradient(${g.angle}deg, ${g.from}, ${g.via}, ${g.to})`,
                  }}
                />
                <span className="truncate px-0.5 text-[10px] text-[var(--text-2)]">{g.name}</span>
              </button>
            ))}
          </div>
        </div>
        <Fold title="Custom gradient">
          <div className="grid grid-cols-3 gap-2">
            <ColorField label="Start" withText={false} value={layer.gradientFrom} onChange={(gradientFrom) => patch({ gradientFrom, textGradient: 'custom' })} />
            <ColorField label="Middle" withText={false} value={layer.gradientVia} onChange={(gradientVia) => patch({ gradientVia, textGradient: 'custom' })} />
            <ColorField label="End" withText={false} value={layer.gradientTo} onChange={(gradientTo) => patch({ gradientTo, textGradient: 'custom' })} />
          </div>
          <SliderField
            label="Gradient angle"
            value={layer.gradientAngle}
            min={R.gradientAngle.min}
            max={R.gradientAngle.max}
            step={5}
            display={`${round(layer.gradientAngle)}deg`}
            onChange={(v) => patch({ gradientAngle: round(v), textGradient: 'custom' })}
          />
        </Fold>
        <Segmented label="Shadow" columns={3} options={TEXT_SHADOW_OPTIONS} value={layer.textShadow} onChange={(textShadow) => patch({ textShadow })} />
        <div className="grid grid-cols-[1fr_auto] items-end gap-3">
          <SliderField
            label="Outline"
            value={layer.textStrokeWidth}
            min={R.textStrokeWidth.min}
            max={R.textStrokeWidth.max}
            step={0.5}
            display={`${layer.textStrokeWidth}px`}
            onChange={(textStrokeWidth) => patch({ textStrokeWidth })}
          />
          <ColorField label="Outline color" withText={false} value={layer.textStrokeColor} onChange={(textStrokeColor) => patch({ textStrokeColor })} />
        </div>
        <Fold title="Background and glass">
          <ColorField label="Background color" value={layer.backgroundColor} onChange={(backgroundColor) => patch({ backgroundColor })} />
          <SliderField
            label="Opacity"
            value={layer.backgroundOpacity}
            min={0}
            max={1}
            step={0.02}
            display={percentText(layer.backgroundOpacity)}
            unitFactor={0.01}
            onChange={(backgroundOpacity) => patch({ backgroundOpacity })}
          />
          <SliderField label="Glass blur" value={layer.backgroundBlur} min={R.backgroundBlur.min} max={R.backgroundBlur.max} step={1} display={px(layer.backgroundBlur)} onChange={(v) => patch({ backgroundBlur: round(v) })} />
          <SliderField label="Corners" value={layer.backgroundRadius} min={R.backgroundRadius.min} max={R.backgroundRadius.max} step={1} display={px(layer.backgroundRadius)} onChange={(v) => patch({ backgroundRadius: round(v) })} />
          <SliderField label="Width padding" value={layer.paddingX} min={R.paddingX.min} max={R.paddingX.max} step={2} display={px(layer.paddingX)} onChange={(v) => patch({ paddingX: round(v) })} />
          <SliderField label="Height padding" value={layer.paddingY} min={R.paddingY.min} max={R.paddingY.max} step={2} display={px(layer.paddingY)} onChange={(v) => patch({ paddingY: round(v) })} />
          <SliderField label="Border" value={layer.borderWidth} min={R.borderWidth.min} max={R.borderWidth.max} step={0.5} display={`${layer.borderWidth}px`} onChange={(borderWidth) => patch({ borderWidth })} />
          <ColorField label="Border color" withText={false} value={layer.borderColor} onChange={(borderColor) => patch({ borderColor })} />
        </Fold>
      </InspectorSection>

      <InspectorSection title="Position" icon={Move}>
        <div className="grid grid-cols-3 gap-1">
          {positionPresets(resolution).map((p) => (
            <Button key={p.label} size="sm" variant="secondary" onClick={() => patch({ x: p.x, y: p.y })}>
              {p.label}
            </Button>
          ))}
        </div>
        <PositionPad x={layer.x} y={layer.y} resolution={resolution} onMove={patch} />
        <Fold title="Fine tune position">
          <SliderField label="X" value={layer.x} min={-half.w} max={half.w} step={2} display={px(layer.x)} onChange={(v) => patch({ x: round(v) })} />
          <SliderField label="Y" value={layer.y} min={-half.h} max={half.h} step={2} display={px(layer.y)} onChange={(v) => patch({ y: round(v) })} />
          <SliderField label="Tilt up/down" value={layer.rotateX} min={T.rotateX.min} max={T.rotateX.max} step={1} display={`${round(layer.rotateX)}deg`} onChange={(v) => patch({ rotateX: round(v) })} />
          <SliderField label="Tilt left/right" value={layer.rotateY} min={T.rotateY.min} max={T.rotateY.max} step={1} display={`${round(layer.rotateY)}deg`} onChange={(v) => patch({ rotateY: round(v) })} />
          <SliderField label="Rotate" value={layer.rotateZ} min={T.rotateZ.min} max={T.rotateZ.max} step={1} display={`${round(layer.rotateZ)}deg`} onChange={(v) => patch({ rotateZ: round(v) })} />
        </Fold>
        <button
          type="button"
          aria-pressed={layer.behindDevices}
          onClick={() => patch({ behindDevices: !layer.behindDevices })}
          className={cn(
            'h-8 rounded-md border text-[12px] font-medium',
            layer.behindDevices ? 'border-sky-400/40 bg-sky-400/15 text-sky-200' : 'border-[var(--border-subtle)] text-[var(--text-2)] hover:bg-[var(--bg-3)]',
          )}
        >
          {layer.behindDevices ? 'Behind device mockups' : 'In front of device'}
        </button>
      </InspectorSection>

      <InspectorSection title="Animation" icon={Play}>
        <Segmented
          label="Animate"
          options={TEXT_GRANULARITIES.map((g) => ({ value: g.id, label: GRANULARITY_CAPTIONS[g.id], title: g.description }))}
          value={layer.granularity}
          onChange={(granularity) => patch({ granularity })}
        />
        {layer.granularity !== 'whole' ? (
          <SliderField
            label="Delay between items"
            value={layer.staggerFrames}
            min={T.staggerFrames.min}
            max={T.staggerFrames.max}
            step={1}
            display={`${layer.staggerFrames}f / ${secondsText(layer.staggerFrames, fps)}`}
            onChange={(v) => patch({ staggerFrames: round(v) })}
          />
        ) : null}
        <TextAnimationEditor
          label="Intro"
          animation={layer.intro}
          fps={fps}
          limit={layer.durationInFrames}
          onChange={(intro) => patch({ intro })}
          activeFamily={activeTab}
          onFamilyChange={onTabChange}
        />
        <TextAnimationEditor
          label="Outro"
          animation={layer.outro}
          fps={fps}
          limit={layer.durationInFrames}
          onChange={(outro) => patch({ outro })}
          activeFamily={activeTab}
          onFamilyChange={onTabChange}
        />
      </InspectorSection>
    </div>
  )
}
