import lottie from 'lottie-web/build/player/lottie_light'
import type { AnimationItem } from 'lottie-web'
import { useLayoutEffect, useRef, useState, type CSSProperties } from 'react'
import { useCurrentFrame, useMediaEnvironment } from '../runtime/context'
import { lottieFrameAt } from './mediaTime'

export interface LottieProps {
  /** Parsed Lottie JSON; it is copied, never changed. */
  animationData: object
  loop?: boolean
  /** Animation frames advanced per composition frame. */
  playbackRate?: number
  direction?: 'forward' | 'backward'
  style?: CSSProperties
  className?: string
}

/**
 * A Lottie animation drawn with the SVG renderer, stepped frame by frame: composition frame f shows
 * animation frame f × playbackRate (wrapped when looping, held on the last frame otherwise). The
 * frame is held until the animation is built.
 */
export function Lottie({ animationData, loop = false, playbackRate = 1, direction = 'forward', style, className }: LottieProps) {
  const frame = useCurrentFrame()
  const { holds } = useMediaEnvironment()
  const container = useRef<HTMLDivElement>(null)
  const [anim, setAnim] = useState<AnimationItem | null>(null)
  const latest = useRef({ frame, playbackRate })
  latest.current = { frame, playbackRate }

  useLayoutEffect(() => {
    const el = container.current
    if (!el) return
    const id = holds.hold('lottie animation')
    let item: AnimationItem | null = null
    try {
      item = lottie.loadAnimation({
        container: el,
        renderer: 'svg',
        loop,
        autoplay: false,
        animationData: structuredClone(animationData), // the player writes into the data it is given
        rendererSettings: { preserveAspectRatio: 'xMidYMid meet' },
      })
      const loaded = item
      const onLoaded = () => {
        // Show the right frame before letting the frame count as ready.
        const { frame: f, playbackRate: rate } = latest.current
        loaded.goToAndStop(lottieFrameAt(f, rate, loaded.totalFrames, loop, direction), true)
        holds.release(id)
        setAnim(loaded)
      }
      if (loaded.isLoaded) onLoaded()
      else {
        loaded.addEventListener('DOMLoaded', onLoaded)
        loaded.addEventListener('data_failed', () => holds.fail(id, 'lottie animation failed to load'))
      }
    } catch (e) {
      console.error('lottie animation could not be built', e)
      holds.fail(id, `lottie animation could not be built: ${(e as Error).message}`)
    }
    return () => {
      holds.drop(id)
      item?.destroy()
      setAnim(null)
    }
  }, [animationData, loop, direction, holds])

  useLayoutEffect(() => {
    if (!anim) return
    anim.goToAndStop(lottieFrameAt(frame, playbackRate, anim.totalFrames, loop, direction), true)
  }, [anim, frame, playbackRate, loop, direction])

  return <div ref={container} className={className} style={{ width: '100%', height: '100%', ...style }} />
}
