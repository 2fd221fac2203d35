import { staticFile } from '@/motion/runtime/staticFile'

/** Playback of a Lottie layer: never slower than 0.1, backward only for direction −1. */
export function lottiePlayback(layer: { speed: number; direction: number }): { playbackRate: number; direction: 'forward' | 'backward' } {
  return { playbackRate: Math.max(0.1, layer.speed), direction: layer.direction === -1 ? 'backward' : 'forward' }
}

/** Whether parsed JSON looks enough like a Lottie animation for the player to build it. */
export function isLottieData(data: unknown): data is object {
  return typeof data === 'object' && data !== null && Array.isArray((data as { layers?: unknown }).layers)
}

/** Where a Lottie `src` is fetched from: itself when it is a web address, else the public folder. */
export function lottieSourceUrl(src: string): string {
  return src.startsWith('http') ? src : staticFile(src)
}

/**
 * Fetches and parses the animation at `src`. Every failure, a source that cannot even be turned
 * into a URL included, comes back as a rejection, so a bad path costs the layer and not the frame.
 */
export async function loadLottieData(src: string, fetchFn: typeof fetch = fetch): Promise<object> {
  const response = await fetchFn(lottieSourceUrl(src))
  if (!response.ok) throw new Error(`HTTP ${response.status}`)
  const data: unknown = await response.json()
  if (!isLottieData(data)) throw new Error('not a Lottie animation')
  return data
}
