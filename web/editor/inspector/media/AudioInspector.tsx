import { useEffect, useState } from 'react'
import type { AudioLayer, AudioRole, Layer } from '@/model/project'
import { round } from '@/model/math'
import { getAsset } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { SliderField, cn } from '@/ui'
import { Segmented } from '../fields/Segmented'
import { percentText } from '../format'
import { AUDIO_ROLE_OPTIONS, fadeFrames, trimStartMaxSeconds } from './mediaLogic'

/** The source's length in seconds, once storage has answered for this asset of this project. */
function useSourceSeconds(assetId: string): number | undefined {
  const projectId = useProjectStore((s) => s.project?.id)
  const [found, setFound] = useState<{ key: string; seconds: number | undefined }>()
  const key = `${projectId}/${assetId}`
  useEffect(() => {
    if (!projectId) return
    let current = true
    getAsset(assetId, projectId)
      .then((asset) => current && setFound({ key, seconds: asset?.durationSec }))
      .catch(() => current && setFound({ key, seconds: undefined }))
    return () => {
      current = false
    }
  }, [assetId, projectId, key])
  return found?.key === key ? found.seconds : undefined
}

const seconds2 = (s: number) => `${s.toFixed(2)}s`

export function AudioInspector({ layer, fps, onPatch }: { layer: AudioLayer; fps: number; onPatch(patch: Partial<Layer>): void }) {
  const sourceSeconds = useSourceSeconds(layer.assetId)
  const length = layer.durationInFrames
  const layerSeconds = length / fps
  const fadeMax = Math.max(0.1, layerSeconds)
  return (
    <div className="flex flex-col gap-4">
      <Segmented<AudioRole> label="Role" options={AUDIO_ROLE_OPTIONS} value={layer.role} onChange={(role) => onPatch({ role })} />
      <SliderField
        label="Volume"
        value={layer.volume}
        min={0}
        max={2}
        step={0.05}
        display={percentText(layer.volume)}
        unitFactor={0.01}
        onChange={(v) => onPatch({ volume: Math.max(0, v) })}
      />
      <SliderField
        label="Fade in"
        value={layer.fadeInFrames / fps}
        min={0}
        max={fadeMax}
        step={0.05}
        display={seconds2(layer.fadeInFrames / fps)}
        unitFactor={1}
        onChange={(v) => onPatch({ fadeInFrames: fadeFrames(v, fps, length, layer.fadeOutFrames) })}
      />
      <SliderField
        label="Fade out"
        value={layer.fadeOutFrames / fps}
        min={0}
        max={fadeMax}
        step={0.05}
        display={seconds2(layer.fadeOutFrames / fps)}
        unitFactor={1}
        onChange={(v) => onPatch({ fadeOutFrames: fadeFrames(v, fps, length, layer.fadeInFrames) })}
      />
      <SliderField
        label="Trim start"
        value={layer.trimStartFrame / fps}
        min={0}
        max={trimStartMaxSeconds(sourceSeconds, layerSeconds)}
        step={0.01}
        display={seconds2(layer.trimStartFrame / fps)}
        unitFactor={1}
        onChange={(v) => onPatch({ trimStartFrame: Math.max(0, round(v * fps)) })}
      />
      <button
        type="button"
        aria-pressed={layer.loop}
        onClick={() => onPatch({ loop: !layer.loop })}
        className={cn(
          'h-8 rounded-md border text-[12px] font-medium',
          layer.loop ? 'border-[var(--k-primary)] bg-[var(--k-primary-soft)] text-[var(--text-1)]' : 'border-[var(--border-subtle)] text-[var(--text-2)] hover:bg-[var(--bg-3)]',
        )}
      >
        {layer.loop ? 'Looping' : 'Play once'}
      </button>
      {sourceSeconds !== undefined ? (
        <p className="text-[11px] tabular-nums text-[var(--text-3)]">
          Source: {sourceSeconds.toFixed(2)}s · Layer: {layerSeconds.toFixed(2)}s
        </p>
      ) : null}
    </div>
  )
}
