import { memo, useRef } from 'react'
import type { AudioLayer, Layer } from '@/model/project'
import { useProjectStore } from '@/store/useProjectStore'
import { cn } from '@/ui/cn'
import { layerBarClasses } from './colors'
import { trimmedStart } from './dragMath'
import { buildSnapTargets } from './snapping'
import { useTimelineDrag } from './useTimelineDrag'
import { useTimelineActions, type TrackScale } from './timelineView'
import { Waveform } from './Waveform'

const GRIP_WIDTH = 6

export interface LayerBarProps {
  layer: Layer
  selected: boolean
  rowHeight: number
  collapsed?: boolean
  pxPerFrame: TrackScale['pxPerFrame']
  projectDuration: TrackScale['projectDuration']
  projectId: string
  fps: number
}

/** One layer's bar: moved by its body, trimmed by its grips. */
export const LayerBar = memo(function LayerBar({ layer, selected, rowHeight, collapsed = false, pxPerFrame, projectDuration, projectId, fps }: LayerBarProps) {
  const actions = useTimelineActions()
  const colors = layerBarClasses(layer.type)
  const atDragStart = useRef({ startFrame: layer.startFrame, trimStartFrame: 0 })

  const drag = useTimelineDrag({
    pxPerFrame,
    initialStart: layer.startFrame,
    initialDuration: layer.durationInFrames,
    bounds: { minStart: 0, maxEnd: projectDuration },
    minDuration: 1,
    snapTargets: () => {
      const project = useProjectStore.getState().project
      return project ? buildSnapTargets(project, actions.currentFrame(), layer.id) : []
    },
    onStart: () => {
      atDragStart.current = { startFrame: layer.startFrame, trimStartFrame: 'trimStartFrame' in layer ? layer.trimStartFrame : 0 }
    },
    onChange: (next) => {
      const store = useProjectStore.getState()
      if (layer.type === 'video' || layer.type === 'audio') {
        const from = atDragStart.current
        store.updateLayer(layer.id, { ...next, trimStartFrame: trimmedStart(from.trimStartFrame, from.startFrame, next.startFrame) })
      } else {
        store.updateLayer(layer.id, next)
      }
    },
    onSnapHint: actions.setSnapHint,
  })

  const title = layer.locked ? `${layer.name} · locked` : `${layer.name} · ${layer.startFrame}f → ${layer.startFrame + layer.durationInFrames}f`
  const height = collapsed ? 16 : Math.max(16, rowHeight - 8)
  return (
    <div
      role="button"
      aria-label={`${layer.name} clip`}
      title={title}
      data-layer-bar={layer.id}
      className={cn(
        'absolute top-1 overflow-hidden rounded-md border text-left',
        selected ? colors.selected : colors.base,
        layer.locked ? 'cursor-not-allowed opacity-60' : 'cursor-grab',
      )}
      style={{ left: layer.startFrame * pxPerFrame, width: layer.durationInFrames * pxPerFrame, height }}
      onPointerDown={(e) => {
        if (e.button !== 0) return
        actions.selectLayerRow(layer.id)
        if (!layer.locked) drag.start(e, 'move')
      }}
    >
      <RampShade layer={layer} />
      {layer.type === 'audio' ? <AudioBarContent layer={layer} projectId={projectId} fps={fps} width={layer.durationInFrames * pxPerFrame} height={height} /> : null}
      {layer.type !== 'audio' ? (
        <span className="pointer-events-none absolute inset-0 truncate px-2 text-[11px] font-medium leading-[var(--bar-h)] text-[var(--text-1)]" style={{ ['--bar-h' as string]: `${height - 2}px` }}>
          {layer.locked ? '🔒 ' : ''}
          {layer.name}
        </span>
      ) : null}
      {layer.locked ? null : (
        <>
          <span
            aria-hidden
            className={cn('absolute inset-y-0 left-0 cursor-ew-resize', colors.grip)}
            style={{ width: GRIP_WIDTH }}
            onPointerDown={(e) => {
              if (e.button !== 0) return
              actions.selectLayerRow(layer.id)
              drag.start(e, 'resize-start')
            }}
          />
          <span
            aria-hidden
            className={cn('absolute inset-y-0 right-0 cursor-ew-resize', colors.grip)}
            style={{ width: GRIP_WIDTH }}
            onPointerDown={(e) => {
              if (e.button !== 0) return
              actions.selectLayerRow(layer.id)
              drag.start(e, 'resize-end')
            }}
          />
        </>
      )}
    </div>
  )
})

function AudioBarContent({ layer, projectId, fps, width, height }: { layer: AudioLayer; projectId: string; fps: number; width: number; height: number }) {
  const total = Math.max(1, layer.durationInFrames)
  return (
    <>
      <Waveform projectId={projectId} assetId={layer.assetId} trimStartFrame={layer.trimStartFrame} durationInFrames={layer.durationInFrames} fps={fps} widthPx={width} heightPx={height} paddingY={6} color="rgba(255, 255, 255, 0.9)" />
      <span aria-hidden className="pointer-events-none absolute inset-y-0 left-0" style={{ width: `${(layer.fadeInFrames / total) * 100}%`, background: 'linear-gradient(to right, rgba(0,0,0,0.55), rgba(0,0,0,0))' }} />
      <span aria-hidden className="pointer-events-none absolute inset-y-0 right-0" style={{ width: `${(layer.fadeOutFrames / total) * 100}%`, background: 'linear-gradient(to left, rgba(0,0,0,0.55), rgba(0,0,0,0))' }} />
    </>
  )
}

/** Shading of a text or video clip's intro and outro, from each end inwards. */
function RampShade({ layer }: { layer: Layer }) {
  const color = layer.type === 'text' ? 'rgba(74, 222, 128, 0.32)' : layer.type === 'video' || layer.type === 'screen-recording' ? 'rgba(244, 114, 182, 0.32)' : null
  if (!color) return null
  const total = Math.max(1, layer.durationInFrames)
  const share = (frames: number) => `${Math.min(100, (frames / total) * 100)}%`
  const intro = layer.intro?.durationInFrames ?? 0
  const outro = layer.outro?.durationInFrames ?? 0
  const transparent = color.replace(/[\d.]+\)$/, '0)')
  return (
    <>
      {intro > 0 ? (
        <span aria-hidden className="pointer-events-none absolute inset-y-0 left-0 border-r border-dashed border-[rgba(255,255,255,0.4)]" style={{ width: share(intro), background: `linear-gradient(to right, ${color}, ${transparent})` }} />
      ) : null}
      {outro > 0 ? (
        <span aria-hidden className="pointer-events-none absolute inset-y-0 right-0 border-l border-dashed border-[rgba(255,255,255,0.4)]" style={{ width: share(outro), background: `linear-gradient(to left, ${color}, ${transparent})` }} />
      ) : null}
    </>
  )
}
