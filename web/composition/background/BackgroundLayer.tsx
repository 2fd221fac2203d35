import { backgroundToCss } from '@/model/presets/backgroundCss'
import type { Background, BackgroundEffect, Resolution } from '@/model/project'
import { Img } from '@/motion/media/Img'
import { Video } from '@/motion/media/Video'
import { AbsoluteFill } from '@/motion/runtime/AbsoluteFill'
import { backgroundEffectSource, imageBackgroundStyle, videoBackgroundStyle } from './backgroundEffectStyle'

export interface BackgroundLayerProps {
  background: Background
  opacity?: number
  resolution: Resolution
  assetUrls: Record<string, string>
}

/** One background over the whole composition at an opacity. */
export function BackgroundLayer({ background, opacity = 1, resolution, assetUrls }: BackgroundLayerProps) {
  const size = { width: resolution.width, height: resolution.height }
  switch (background?.kind) {
    case undefined:
    case 'none':
      return null
    case 'effect':
      return (
        <AbsoluteFill style={{ ...size, background: background.baseColor ?? 'transparent', opacity: opacity * (background.opacity ?? 1) }}>
          <BackgroundEffectView effect={background.effect} assetUrls={assetUrls} />
        </AbsoluteFill>
      )
    default:
      return <AbsoluteFill style={{ ...size, background: backgroundToCss(background), opacity }} />
  }
}

const FILL_MEDIA = { width: '100%', height: '100%' } as const

function BackgroundEffectView({ effect, assetUrls }: { effect: BackgroundEffect | undefined; assetUrls: Record<string, string> }) {
  const src = backgroundEffectSource(effect, assetUrls)
  if (!src || !effect) return null
  const blur = Number.isFinite(effect.blur) ? effect.blur : 0
  return (
    <AbsoluteFill style={{ overflow: 'hidden' }}>
      {effect.kind === 'video-bg' ? (
        <Video src={src} muted style={{ ...FILL_MEDIA, objectFit: 'cover', ...videoBackgroundStyle(blur) }} />
      ) : (
        <Img
          src={src}
          alt=""
          decoding="async"
          draggable={false}
          style={{ ...FILL_MEDIA, objectFit: effect.fit ?? 'cover', willChange: 'opacity', ...imageBackgroundStyle(blur) }}
        />
      )}
    </AbsoluteFill>
  )
}
