// A gain stage after a media element, for volumes the element alone cannot reach (above 1).

let context: AudioContext | null = null
const gains = new WeakMap<HTMLMediaElement, GainNode>()

function sharedContext(): AudioContext | null {
  if (context) return context
  const Ctor = globalThis.AudioContext
  if (!Ctor) return null
  context = new Ctor()
  return context
}

/**
 * The gain node that `el` plays through, created on first use. An element stays routed through it
 * for its whole life (the platform allows one source node per element). Null where Web Audio is
 * unavailable; the element then plays at up to full volume.
 */
export function gainNodeFor(el: HTMLMediaElement): GainNode | null {
  const known = gains.get(el)
  if (known) return known
  const ctx = sharedContext()
  if (!ctx) return null
  try {
    const gain = ctx.createGain()
    ctx.createMediaElementSource(el).connect(gain).connect(ctx.destination)
    gains.set(el, gain)
    return gain
  } catch (e) {
    console.warn('audio gain unavailable; playing at most at full volume', e)
    return null
  }
}

/** A context created before the user pressed play starts suspended; playing wakes it. */
export function resumeAudio(): void {
  if (context && context.state === 'suspended') context.resume().catch(() => undefined)
}
