import { useLayoutEffect, useRef, useState, type ImgHTMLAttributes } from 'react'
import { useMediaEnvironment } from '../runtime/context'
import { MediaError } from './MediaError'

export type ImgProps = Omit<ImgHTMLAttributes<HTMLImageElement>, 'src'> & { src: string }

/** An image that holds the frame until it has loaded and decoded; a failure shows in place and fails the frame. */
export function Img({ src, style, className, ...rest }: ImgProps) {
  const { holds } = useMediaEnvironment()
  const ref = useRef<HTMLImageElement>(null)
  const [failedSrc, setFailedSrc] = useState<string | null>(null)
  const failed = failedSrc === src

  useLayoutEffect(() => {
    const img = ref.current
    if (!img) return
    const id = holds.hold(`image ${src}`)
    let done = false
    const ready = () => {
      if (done) return
      done = true
      holds.release(id)
    }
    const onError = () => {
      if (done) return
      done = true
      const message = `image failed to load: ${src}`
      console.error(message)
      holds.fail(id, message)
      setFailedSrc(src)
    }
    // A decode failure after a successful load still leaves a drawable image.
    const onLoad = () => img.decode().then(ready, ready)
    if (img.complete) {
      if (img.naturalWidth > 0) onLoad()
      else onError()
    } else {
      img.addEventListener('load', onLoad)
      img.addEventListener('error', onError)
    }
    return () => {
      img.removeEventListener('load', onLoad)
      img.removeEventListener('error', onError)
      holds.drop(id) // also forgets a failure once the image is gone or replaced
    }
  }, [src, holds])

  if (failed) return <MediaError what="Image" src={src} style={style} className={className} />
  return <img ref={ref} src={src} style={style} className={className} {...rest} />
}
