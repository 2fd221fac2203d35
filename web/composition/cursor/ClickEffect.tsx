import type { CSSProperties } from 'react'
import { useCurrentFrame } from '@/motion/runtime/context'
import { clickEffectAt } from './clickEffectAt'

export interface ClickEffectProps {
  style: string
  color: string
  size: number
  durationFrames: number
}

const circle: CSSProperties = { position: 'absolute', borderRadius: '50%', boxSizing: 'border-box' }

/** The mark of one click, centred on its anchor: a pulse, a ring or a splash that grows and fades. */
export function ClickEffect({ style, color, size, durationFrames }: ClickEffectProps) {
  const t = useCurrentFrame()
  if (style === 'none') return null
  const { scale, opacity } = clickEffectAt(t, durationFrames)
  const box: CSSProperties = {
    ...circle,
    left: 0,
    top: 0,
    width: size,
    height: size,
    transform: `translate(-50%, -50%) scale(${scale})`,
    opacity,
    pointerEvents: 'none',
  }
  if (style === 'pulse') return <div data-click="pulse" style={{ ...box, background: color, mixBlendMode: 'screen' }} />
  if (style === 'ring') return <div data-click="ring" style={{ ...box, background: 'transparent', border: `2px solid ${color}` }} />
  return (
    <div data-click="splash" style={{ ...box, background: 'transparent' }}>
      <div style={{ ...circle, inset: 0, border: `2px solid ${color}` }} />
      <div style={{ ...circle, inset: '30%', background: color, opacity: 0.7 }} />
    </div>
  )
}
