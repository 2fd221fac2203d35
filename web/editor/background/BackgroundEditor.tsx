import { Plus, Wand2 } from 'lucide-react'
import { Button, Tooltip, cn } from '@/ui'
import type { Background, Layer } from '@/model/project'
import { BACKGROUND_SWATCHES } from '@/model/presets/backgrounds'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import { getAsset } from '@/storage'
import { paletteBackground, ensureAssetPalette } from '@/editor/session'

/** A swatch is marked when the background is exactly its value. */
export const sameBackground = (a: Background, b: Background) => a.kind === b.kind && JSON.stringify(a) === JSON.stringify(b)

export interface BackgroundEditorProps {
  background: Background
  projectId: string
  videoLayers: readonly Layer[]
  onChange(background: Background): void
  onAddSegment?(background: Background, name: string): void
}

export function BackgroundEditor({ background, projectId, videoLayers, onChange, onAddSegment }: BackgroundEditorProps) {
  const autoColor = async () => {
    const layer = videoLayers.find((l) => l.type === 'video')
    if (layer?.type !== 'video') return
    try {
      const asset = await getAsset(layer.assetId, projectId)
      if (!asset) return
      const palette = await ensureAssetPalette(asset)
      if (palette.length > 0) onChange(paletteBackground(palette))
    } catch (e) {
      console.warn('could not sample colours from the video', e)
    }
  }
  const noVideo = videoLayers.length === 0
  return (
    <section aria-label="Background" className="flex flex-col gap-2.5 rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-2)] p-3">
      <header className="flex items-start gap-2">
        <div className="flex-1">
          <h3 className="text-[12px] font-semibold text-[var(--text-1)]">Background</h3>
          <p className="text-[11px] text-[var(--text-3)]">The base look behind your app.</p>
        </div>
        <Button size="sm" variant="ghost" data-active={background.kind === 'none'} aria-pressed={background.kind === 'none'} onClick={() => onChange({ kind: 'none' })}>
          None
        </Button>
      </header>
      <div className="grid grid-cols-4 gap-1.5">
        {BACKGROUND_SWATCHES.map((swatch) => {
          const marked = sameBackground(background, swatch.value)
          return (
            <div key={swatch.id} className="group relative aspect-square">
              <button
                type="button"
                title={`${swatch.name} — set as default`}
                aria-label={swatch.name}
                aria-pressed={marked}
                onClick={() => onChange(swatch.value)}
                className={cn('size-full rounded-md border border-[var(--border-default)]', marked && 'ring-2 ring-[var(--k-primary)] ring-offset-1 ring-offset-[var(--bg-2)]')}
                style={{ background: backgroundToCss(swatch.value) }}
              />
              {onAddSegment ? (
                <button
                  type="button"
                  title="Add as timeline segment"
                  aria-label={`Add ${swatch.name} as timeline segment`}
                  onClick={(e) => {
                    e.stopPropagation()
                    onAddSegment(swatch.value, swatch.name)
                  }}
                  className="absolute -right-1 -top-1 flex size-4 items-center justify-center rounded-full bg-[var(--k-primary)] text-white opacity-0 group-hover:opacity-100 focus-visible:opacity-100"
                >
                  <Plus className="size-3" />
                </button>
              ) : null}
            </div>
          )
        })}
      </div>
      <Tooltip content={noVideo ? 'Drop a video first' : 'Sample colors from video'}>
        {/* a wrapper keeps the tooltip on a disabled button */}
        <span className="block">
          <Button size="sm" className="w-full" disabled={noVideo} onClick={() => void autoColor()}>
            <Wand2 /> Auto-color from video
          </Button>
        </span>
      </Tooltip>
    </section>
  )
}
