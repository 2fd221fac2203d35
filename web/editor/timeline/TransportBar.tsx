import { memo, useEffect, useState } from 'react'
import { ChevronsLeft, ChevronsRight, Flag, Maximize2, PanelBottomClose, Pause, Play, Scissors, SkipBack, SkipForward, ZoomIn, ZoomOut } from 'lucide-react'
import { round } from '@/model/math'
import { useProjectStore } from '@/store/useProjectStore'
import { Button } from '@/ui/Button'
import { cn } from '@/ui/cn'
import { Tooltip } from '@/ui/Tooltip'
import { usePlayer } from '@/editor/preview/PlayerContext'
import { formatTimecode, TRANSPORT_BAR_HEIGHT } from './geometry'

export interface TransportBarProps {
  currentFrame: number
  totalFrames: number
  fps: number
  zoom: number
  onZoom(zoom: number): void
  onFit(): void
  onCollapse(): void
  onSeek(frame: number): void
}

function IconButton({ label, onClick, children, highlight }: { label: string; onClick(): void; children: React.ReactNode; highlight?: boolean }) {
  return (
    <Tooltip content={label}>
      <Button variant="ghost" size="icon" aria-label={label} onClick={onClick} className={cn(highlight && 'bg-[var(--text-1)] text-[var(--bg-0)] hover:bg-white hover:text-[var(--bg-0)]')}>
        {children}
      </Button>
    </Tooltip>
  )
}

/** Playback, set-end, split, the time read-out and the zoom of the timeline. */
/** Memoised: a drag that changes neither the playhead nor the zoom leaves it alone. */
export const TransportBar = memo(function TransportBar({ currentFrame, totalFrames, fps, zoom, onZoom, onFit, onCollapse, onSeek }: TransportBarProps) {
  const { playerRef, playerReady } = usePlayer()
  const [playing, setPlaying] = useState(false)
  useEffect(() => {
    const player = playerRef.current
    if (!player) return
    setPlaying(player.isPlaying())
    const onPlay = () => setPlaying(true)
    const onPause = () => setPlaying(false)
    player.addEventListener('play', onPlay)
    player.addEventListener('pause', onPause)
    return () => {
      player.removeEventListener('play', onPlay)
      player.removeEventListener('pause', onPause)
    }
  }, [playerRef, playerReady])

  const now = () => playerRef.current?.getCurrentFrame() ?? currentFrame
  const last = Math.max(0, totalFrames - 1)
  return (
    <div className="flex shrink-0 items-center gap-1 border-b border-[var(--border-subtle)] px-2" style={{ height: TRANSPORT_BAR_HEIGHT }}>
      <IconButton label="Skip to start (Home)" onClick={() => onSeek(0)}>
        <SkipBack />
      </IconButton>
      <IconButton label="Previous frame (←)" onClick={() => onSeek(Math.max(0, now() - 1))}>
        <ChevronsLeft />
      </IconButton>
      <IconButton label="Play / pause (Space)" highlight onClick={() => playerRef.current?.toggle()}>
        {playing ? <Pause /> : <Play />}
      </IconButton>
      <IconButton label="Next frame (→)" onClick={() => onSeek(Math.min(last, now() + 1))}>
        <ChevronsRight />
      </IconButton>
      <IconButton label="Skip to end (End)" onClick={() => onSeek(last)}>
        <SkipForward />
      </IconButton>
      <IconButton label="Set video end at playhead (O)" onClick={() => useProjectStore.getState().patchProject({ durationInFrames: Math.max(1, round(now())) })}>
        <Flag />
      </IconButton>
      <IconButton
        label="Split at playhead (S)"
        onClick={() => {
          const store = useProjectStore.getState()
          const id = store.project?.selectedLayerId
          if (id) store.splitLayerAtFrame(id, round(now()))
        }}
      >
        <Scissors />
      </IconButton>
      <span className="ml-2 min-w-0 truncate whitespace-nowrap font-mono text-xs tabular-nums text-[var(--text-2)]" data-testid="timecode">
        {formatTimecode(currentFrame, fps)} / {formatTimecode(totalFrames, fps)} · {fps}fps
      </span>
      <div className="ml-auto flex shrink-0 items-center rounded-md border border-[var(--border-subtle)]">
        <IconButton label="Zoom out (Alt-scroll)" onClick={() => onZoom(zoom / 1.5)}>
          <ZoomOut />
        </IconButton>
        <span className="w-12 text-center font-mono text-[11px] tabular-nums text-[var(--text-2)]">{Math.round(zoom * 100)}%</span>
        <IconButton label="Zoom in (Alt-scroll)" onClick={() => onZoom(zoom * 1.5)}>
          <ZoomIn />
        </IconButton>
        <IconButton label="Fit timeline" onClick={onFit}>
          <Maximize2 />
        </IconButton>
      </div>
      <IconButton label="Hide timeline (Ctrl+3)" onClick={onCollapse}>
        <PanelBottomClose />
      </IconButton>
    </div>
  )
})
