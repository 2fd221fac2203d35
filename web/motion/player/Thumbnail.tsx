import { useMemo, type ComponentType, type CSSProperties } from 'react'
import { CompositionRoot } from '../runtime/CompositionRoot'
import { HoldRegistry } from '../runtime/holds'
import { clampFrame } from './playerClock'
import { ScaledStage } from './ScaledStage'

export interface ThumbnailProps<P extends object> {
  component: ComponentType<P>
  inputProps: P
  frameToDisplay: number
  durationInFrames: number
  compositionWidth: number
  compositionHeight: number
  fps: number
  style?: CSSProperties
  className?: string
}

/** One still frame of a composition, scaled to fit its box. */
export function Thumbnail<P extends object>({
  component: Component,
  inputProps,
  frameToDisplay,
  durationInFrames,
  compositionWidth,
  compositionHeight,
  fps,
  style,
  className,
}: ThumbnailProps<P>) {
  const holds = useMemo(() => new HoldRegistry(), [])
  const config = useMemo(
    () => ({ width: compositionWidth, height: compositionHeight, fps, durationInFrames }),
    [compositionWidth, compositionHeight, fps, durationInFrames],
  )
  return (
    <ScaledStage width={compositionWidth} height={compositionHeight} style={style} className={className}>
      <CompositionRoot frame={clampFrame(frameToDisplay, durationInFrames)} config={config} mode="preview" holds={holds}>
        <Component {...inputProps} />
      </CompositionRoot>
    </ScaledStage>
  )
}
