import type { CSSProperties, HTMLAttributes, Ref } from 'react'

const FILL: CSSProperties = {
  position: 'absolute',
  top: 0,
  left: 0,
  right: 0,
  bottom: 0,
  width: '100%',
  height: '100%',
  display: 'flex',
  flexDirection: 'column',
}

/** A box covering its positioned parent completely; later siblings draw on top. */
export function AbsoluteFill({ style, ref, ...rest }: HTMLAttributes<HTMLDivElement> & { ref?: Ref<HTMLDivElement> }) {
  return <div ref={ref} {...rest} style={{ ...FILL, ...style }} />
}
