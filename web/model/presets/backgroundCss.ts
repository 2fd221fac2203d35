import { round } from '../math'
import type { Background } from '../types'

/**
 * The CSS `background` of a background record, shared by the composition and the preview
 * cards: effect backgrounds give only their base colour (the effect is drawn over it).
 */
export function backgroundToCss(background: Background): string {
  switch (background.kind) {
    case 'none':
      return 'transparent'
    case 'solid':
      return background.color
    case 'effect':
      return background.baseColor ?? '#000000'
    case 'gradient': {
      const stops = background.stops.map((s) => `${s.color} ${round(s.offset * 100)}%`)
      return `linear-gradient(${background.angle}deg, ${stops.join(', ')})`
    }
    default:
      return 'transparent'
  }
}
