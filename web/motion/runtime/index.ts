export { AbsoluteFill } from './AbsoluteFill'
export { CompositionRoot, type CompositionRootProps } from './CompositionRoot'
export {
  useCurrentFrame,
  useVideoConfig,
  useMediaEnvironment,
  type VideoConfig,
  type DrawMode,
  type MediaEnvironment,
} from './context'
export { sequenceFrame, loopFrame } from './frameMath'
export { HoldRegistry } from './holds'
export { useHoldWhile } from './useHoldWhile'
export { Loop, type LoopProps } from './Loop'
export { Sequence, type SequenceProps } from './Sequence'
export { staticFile } from './staticFile'
