export { bezier } from './bezier'
export { Easing, type EasingFunction } from './easing'
export { interpolate, type ExtrapolateType, type InterpolateOptions } from './interpolate'
export { spring, measureSpring, DEFAULT_SPRING_CONFIG, SPRING_SETTLE_THRESHOLD, type SpringConfig, type SpringOptions } from './spring'
