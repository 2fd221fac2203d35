import type { CSSProperties } from 'react'
import type { BackgroundEffect } from '@/model/project'
import { staticFile } from '@/motion/runtime/staticFile'

/** Blur and zoom of a video background: always scaled, so the blurred edge never shows. */
export function videoBackgroundStyle(blur: number): CSSProperties {
  return { filter: `blur(${blur}px)`, transform: 'scale(1.15)' }
}

/** Blur and zoom of an image background: only a blurred image is scaled up to hide its soft edge. */
export function imageBackgroundStyle(blur: number): CSSProperties {
  return blur > 0 ? { filter: `blur(${blur}px)`, transform: 'scale(1.1)' } : {}
}

/**
 * Where an effect background's media comes from: the project asset when it has a URL; for an
 * image, else its own address, a path starting with "/" naming a built-in static file.
 */
export function backgroundEffectSource(effect: BackgroundEffect | undefined, assetUrls: Record<string, string>): string | undefined {
  // an effect this version does not know draws nothing over its base colour
  if (effect?.kind !== 'video-bg' && effect?.kind !== 'image-bg') return undefined
  const assetUrl = effect.assetId !== undefined && Object.hasOwn(assetUrls, effect.assetId) ? assetUrls[effect.assetId] : undefined
  if (effect.kind === 'video-bg') return assetUrl
  if (assetUrl) return assetUrl
  const url = effect.url
  if (!url) return undefined
  return url.startsWith('/') ? staticFile(url.slice(1)) : url
}
