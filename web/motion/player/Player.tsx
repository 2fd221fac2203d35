import { useCallback, useEffect, useImperativeHandle, useMemo, useRef, useState, type ComponentType, type CSSProperties, type Ref } from 'react'
import { CompositionRoot } from '../runtime/CompositionRoot'
import { HoldRegistry } from '../runtime/holds'
import { clampFrame, playbackPosition, type PlayAnchor } from './playerClock'
import { ScaledStage } from './ScaledStage'

export type PlayerEventType = 'play' | 'pause' | 'frameupdate'
export type PlayerEvent = CustomEvent<{ frame: number }>
export type PlayerListener = (event: PlayerEvent) => void

/** What a parent can do with a mounted player. */
export interface PlayerRef {
  play(): void
  pause(): void
  toggle(): void
  seekTo(frame: number): void
  getCurrentFrame(): number
  isPlaying(): boolean
  addEventListener(type: PlayerEventType, listener: PlayerListener): void
  removeEventListener(type: PlayerEventType, listener: PlayerListener): void
}

export interface PlayerProps<P extends object> {
  component: ComponentType<P>
  inputProps: P
  durationInFrames: number
  compositionWidth: number
  compositionHeight: number
  fps: number
  loop?: boolean
  autoPlay?: boolean
  /** Speed of playback; 1 is real time. Must be above 0. */
  playbackRate?: number
  initialFrame?: number
  style?: CSSProperties
  className?: string
  ref?: Ref<PlayerRef>
}

/**
 * Plays a composition scaled to fit its box. The shown frame follows the performance clock from
 * the moment playback started, so it never drifts from real time however long it plays, and
 * media elements inside are kept in step with it. Frames that the screen cannot keep up with are
 * skipped, never slowed down.
 */
export function Player<P extends object>({
  component: Component,
  inputProps,
  durationInFrames,
  compositionWidth,
  compositionHeight,
  fps,
  loop = false,
  autoPlay = false,
  playbackRate = 1,
  initialFrame = 0,
  style,
  className,
  ref,
}: PlayerProps<P>) {
  const rate = playbackRate > 0 && Number.isFinite(playbackRate) ? playbackRate : 1
  const [frame, setFrame] = useState(() => clampFrame(initialFrame, durationInFrames))
  const [playing, setPlaying] = useState(false)
  const holds = useMemo(() => new HoldRegistry(), [])
  const events = useMemo(() => new EventTarget(), [])
  const config = useMemo(
    () => ({ width: compositionWidth, height: compositionHeight, fps, durationInFrames }),
    [compositionWidth, compositionHeight, fps, durationInFrames],
  )

  // Mutable playback state read by the animation-frame loop and the handle.
  const state = useRef({ frame, playing: false, anchor: { frame, atMs: 0 } as PlayAnchor, raf: 0 })
  const settings = useRef({ fps, rate, durationInFrames, loop })
  settings.current = { fps, rate, durationInFrames, loop }

  const emit = useCallback(
    (type: PlayerEventType) => events.dispatchEvent(new CustomEvent(type, { detail: { frame: state.current.frame } })),
    [events],
  )
  const show = useCallback(
    (f: number) => {
      if (f === state.current.frame) return
      state.current.frame = f
      setFrame(f)
      emit('frameupdate')
    },
    [emit],
  )

  const pause = useCallback(() => {
    const s = state.current
    if (!s.playing) return
    s.playing = false
    cancelAnimationFrame(s.raf)
    setPlaying(false)
    emit('pause')
  }, [emit])

  const tick = useCallback(() => {
    const s = state.current
    if (!s.playing) return
    const { fps: f, rate: r, durationInFrames: d, loop: l } = settings.current
    const pos = playbackPosition(s.anchor, performance.now(), { fps: f, playbackRate: r, durationInFrames: d, loop: l })
    show(pos.frame)
    if (pos.ended) return pause()
    s.raf = requestAnimationFrame(tick)
  }, [show, pause])

  const play = useCallback(() => {
    const s = state.current
    if (s.playing) return
    const last = Math.max(0, settings.current.durationInFrames - 1)
    if (s.frame >= last && !settings.current.loop) show(0) // play again from the start once at the end
    s.playing = true
    s.anchor = { frame: s.frame, atMs: performance.now() }
    setPlaying(true)
    emit('play')
    s.raf = requestAnimationFrame(tick)
  }, [show, emit, tick])

  const seekTo = useCallback(
    (target: number) => {
      const s = state.current
      const f = clampFrame(target, settings.current.durationInFrames)
      show(f)
      s.anchor = { frame: f, atMs: performance.now() }
    },
    [show],
  )

  // A change of rate or length re-anchors the clock at the frame now shown. Only a change: on mount
  // the effect can run after a parent has already started playback, and anchoring again then would
  // hold the picture back by however late the effect ran.
  const clocked = useRef({ rate, fps, durationInFrames })
  useEffect(() => {
    const was = clocked.current
    if (was.rate === rate && was.fps === fps && was.durationInFrames === durationInFrames) return
    clocked.current = { rate, fps, durationInFrames }
    const s = state.current
    s.anchor = { frame: s.frame, atMs: performance.now() }
    if (s.frame > durationInFrames - 1) seekTo(durationInFrames - 1)
  }, [rate, fps, durationInFrames, seekTo])

  useImperativeHandle(
    ref,
    () => ({
      play,
      pause,
      toggle: () => (state.current.playing ? pause() : play()),
      seekTo,
      getCurrentFrame: () => state.current.frame,
      isPlaying: () => state.current.playing,
      addEventListener: (type, listener) => events.addEventListener(type, listener as EventListener),
      removeEventListener: (type, listener) => events.removeEventListener(type, listener as EventListener),
    }),
    [play, pause, seekTo, events],
  )

  useEffect(() => {
    if (autoPlay) play()
    const s = state.current
    return () => {
      s.playing = false
      cancelAnimationFrame(s.raf)
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps -- autoplay applies when the player mounts
  }, [])

  return (
    <ScaledStage width={compositionWidth} height={compositionHeight} style={style} className={className}>
      <CompositionRoot frame={frame} config={config} mode="preview" holds={holds} playing={playing} playbackRate={rate}>
        <Component {...inputProps} />
      </CompositionRoot>
    </ScaledStage>
  )
}
