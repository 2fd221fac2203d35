export { Player, type PlayerProps, type PlayerRef, type PlayerEvent, type PlayerEventType, type PlayerListener } from './Player'
export { Thumbnail, type ThumbnailProps } from './Thumbnail'
export { playbackPosition, clampFrame } from './playerClock'
