import { useEffect, useState } from 'react'
import { useHoldWhile } from '@/motion/runtime/useHoldWhile'
import { isLottieData, loadLottieData } from './lottieSource'

interface Loaded {
  key: string
  data: object | null
}

/**
 * The animation a Lottie layer draws: its inline data, or the JSON fetched from `src`. The frame is
 * held until the fetch settles, so a render never captures the layer missing. A failure is logged
 * as "lottie load failed" and keeps what was shown before.
 */
export function useLottieData(layerId: string, src: string, inline: unknown): object | null {
  const key = `${layerId}\n${src}`
  const fetching = !inline && !!src
  const [loaded, setLoaded] = useState<Loaded>({ key: '', data: null })
  const busy = fetching && loaded.key !== key
  useHoldWhile(busy, `lottie ${src}`)

  useEffect(() => {
    if (!fetching) return
    let current = true
    loadLottieData(src).then(
      (data) => current && setLoaded({ key, data }),
      (error: unknown) => {
        if (!current) return
        console.warn('lottie load failed', src, error)
        setLoaded((prev) => ({ key, data: prev.data }))
      },
    )
    return () => {
      current = false
    }
  }, [fetching, key, src])

  const badInline = !!inline && !isLottieData(inline)
  useEffect(() => {
    if (badInline) console.warn('lottie load failed', 'inline animation data', new Error('not a Lottie animation'))
  }, [badInline, inline])

  if (inline) return badInline ? null : (inline as object)
  return src ? loaded.data : null
}
