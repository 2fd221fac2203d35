import { memo, useLayoutEffect, useRef, useState } from 'react'
import { ChevronsLeft, ChevronsRight, Ellipsis, Flag, Maximize2, PanelBottomClose, Pause, Play, Scissors, SkipBack, SkipForward, ZoomIn, ZoomOut } from 'lucide-react'
import { round } from '@/model/math'
import { useProjectStore } from '@/store/useProjectStore'
import { Button } from '@/ui/Button'
import { cn } from '@/ui/cn'
import { Menu, MenuGroup, MenuItem, MenuSeparator } from '@/ui/Menu'
import { Tooltip } from '@/ui/Tooltip'
import { FRAME_DISPLAY, useCurrentFrame, useEditorSession, useFrameValue, useIsPlaying, usePlayerHandle } from '@/editor/session'
import { formatTimecode, TRANSPORT_BAR_HEIGHT } from './geometry'
import { transportLayout } from './transportLayout'

export interface TransportBarProps {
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

function setEndAt(frame: number) {
  useProjectStore.getState().patchProject({ durationInFrames: Math.max(1, round(frame)) })
}

function splitAt(frame: number) {
  const store = useProjectStore.getState()
  const id = store.project?.selectedLayerId
  if (id) store.splitLayerAtFrame(id, round(frame))
}

/** The bar's width, followed as the panel resizes; 0 until it is laid out. */
function useWidth(ref: React.RefObject<HTMLElement | null>) {
  const [width, setWidth] = useState(0)
  useLayoutEffect(() => {
    const el = ref.current
    if (!el) return
    setWidth(el.getBoundingClientRect().width)
    const observer = new ResizeObserver(([entry]) => setWidth(entry.borderBoxSize[0]?.inlineSize ?? entry.contentRect.width))
    observer.observe(el)
    return () => observer.disconnect()
  }, [ref])
  return width
}

/**
 * Playback, set-end, split, the time read-out and the zoom of the timeline. Too narrow for one
 * line, set-end, split and zoom fold into a menu and the read-out takes two lines, so the read-out
 * is never cut and nothing leaves the bar.
 * Memoised: a drag that changes neither the playhead nor the zoom leaves it alone.
 */
export const TransportBar = memo(function TransportBar({ totalFrames, fps, zoom, onZoom, onFit, onCollapse, onSeek }: TransportBarProps) {
  const { playerRef } = usePlayerHandle()
  const session = useEditorSession()
  const playing = useIsPlaying()

  const now = () => playerRef.current?.getCurrentFrame() ?? session.get().currentFrame
  const last = Math.max(0, totalFrames - 1)
  const barRef = useRef<HTMLDivElement>(null)
  const rate = `${fps}fps`
  const width = useWidth(barRef)
  // The bar follows the frame only where the read-out's length changes the layout.
  const compact = useFrameValue((frame) => transportLayout(width, `${timeText(frame, totalFrames, fps)} · ${rate}`) === 'compact')
  const percent = `${Math.round(zoom * 100)}%`
  return (
    <div ref={barRef} className="flex shrink-0 items-center gap-1 overflow-hidden border-b border-[var(--border-subtle)] px-2" style={{ height: TRANSPORT_BAR_HEIGHT }}>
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
      {compact ? null : (
        <>
          <IconButton label="Set video end at playhead (O)" onClick={() => setEndAt(now())}>
            <Flag />
          </IconButton>
          <IconButton label="Split at playhead (S)" onClick={() => splitAt(now())}>
            <Scissors />
          </IconButton>
        </>
      )}
      <TimeReadout totalFrames={totalFrames} fps={fps} compact={compact} />
      {compact ? (
        <div className="ml-auto">
          <Menu
            tooltip="More timeline controls"
            trigger={
              <Button variant="ghost" size="icon" aria-label="More timeline controls">
                <Ellipsis />
              </Button>
            }
          >
            <MenuItem icon={<Flag />} hint="O" onSelect={() => setEndAt(now())}>
              Set video end at playhead
            </MenuItem>
            <MenuItem icon={<Scissors />} hint="S" onSelect={() => splitAt(now())}>
              Split at playhead
            </MenuItem>
            <MenuSeparator />
            <MenuGroup label={`Zoom · ${percent}`}>
              <MenuItem icon={<ZoomOut />} hint="Alt-scroll" onSelect={() => onZoom(zoom / 1.5)}>
                Zoom out
              </MenuItem>
              <MenuItem icon={<ZoomIn />} hint="Alt-scroll" onSelect={() => onZoom(zoom * 1.5)}>
                Zoom in
              </MenuItem>
              <MenuItem icon={<Maximize2 />} onSelect={onFit}>
                Fit timeline
              </MenuItem>
            </MenuGroup>
          </Menu>
        </div>
      ) : (
        <div className="ml-auto flex shrink-0 items-center rounded-md border border-[var(--border-subtle)]">
          <IconButton label="Zoom out (Alt-scroll)" onClick={() => onZoom(zoom / 1.5)}>
            <ZoomOut />
          </IconButton>
          <span className="w-12 text-center font-mono text-[11px] tabular-nums text-[var(--text-2)]">{percent}</span>
          <IconButton label="Zoom in (Alt-scroll)" onClick={() => onZoom(zoom * 1.5)}>
            <ZoomIn />
          </IconButton>
          <IconButton label="Fit timeline" onClick={onFit}>
            <Maximize2 />
          </IconButton>
        </div>
      )}
      <IconButton label="Hide timeline (Ctrl+3)" onClick={onCollapse}>
        <PanelBottomClose />
      </IconButton>
    </div>
  )
})

const timeText = (frame: number, totalFrames: number, fps: number) => `${formatTimecode(frame, fps)} / ${formatTimecode(totalFrames, fps)}`

/** The playhead's time over the length, and the frame rate: the one part of the bar that changes per frame. */
function TimeReadout({ totalFrames, fps, compact }: { totalFrames: number; fps: number; compact: boolean }) {
  const frame = useCurrentFrame()
  return (
    <span
      className={cn('ml-2 shrink-0 whitespace-nowrap font-mono tabular-nums text-[var(--text-2)]', FRAME_DISPLAY, compact ? 'flex flex-col text-[11px] leading-tight' : 'text-xs')}
      data-testid="timecode"
    >
      <span>{timeText(frame, totalFrames, fps)}</span>
      <span>
        <span className={cn(compact && 'sr-only')}> · </span>
        {`${fps}fps`}
      </span>
    </span>
  )
}
